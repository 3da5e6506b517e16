// The connector to the online photo service locr: signed requests (a fresh
// signature from the service per request, the token an MD5 over the
// password's MD5 and that signature), the login with its settings group and
// dialog, public and own photo pages, the album list, the upload, the
// special key an order carries, picture addresses and the upload-after-order
// box's effect on the edited document.
//
// The service root comes from the "root" attribute of the "locr" element of
// the application configuration: https, or http to the local host only.
// The user name lives in the settings group "locrService", the password in
// the secret store under passwordSecretName(user); in memory it is held
// scrambled. Photo records handed to result pictures live until the end of
// the run.
#pragma once

#include "ETLocrAlbum.h"
#include "ETLocrCredentials.h"
#include "ETLocrPhotoItem.h"
#include "ETOnlinePhotoService.h"
#include "ETUploadResult.h"

#include <QList>
#include <QString>
#include <QUrl>

class ETImage;
class ETImageLocrControllerImageListModel;
class ETLocrBackgroundThread;
class ETLocrImageListView;

class ETLocrAPI : public ETOnlinePhotoService
{
    Q_OBJECT

public:
    static ETLocrAPI* instance();
    ~ETLocrAPI() override;

    // The name under which the secret store keeps the password of a locr user.
    static QString passwordSecretName(const QString& user);

    // The configured service root; empty when not configured or not allowed.
    static QUrl serviceRoot();
    // The address of a path below the root.
    static QUrl serviceUrl(const QString& path);
    // The registration page with the customer record's name and address;
    // empty unless the root is https.
    static QUrl registrationUrl();

    // The login object; null when no one is logged in.
    static const ETLocrCredentials* credentials();
    static bool hasCredentials();

    bool isAvailable() override;
    bool isUserAvailable(const ETLocrCredentials& credentials);
    // One page of photos (appended; owned by the caller); true when a
    // reply document came.
    bool request(QList<ETLocrPhotoItem*>& out, const QString* albumId, ETResultPaging& paging, bool own);
    bool albumList(QList<ETLocrAlbum*>& out);
    ETUploadResult uploadPhoto(QString& photoId, const QString& file, const QString& albumName) override;
    static QString errorText(const QString& code);
    QString getSpecialApiKey(const QString& user, const QString& password);

    // The signature items with the login object; false without one.
    bool signUrl(QUrl& url);
    bool signUrl(QUrl& url, const QString& user, const QString& password);
    static void addClientItem(QUrl& url);
    // The token of a password for a signature.
    static QString token(const QString& password, const QByteArray& signature);

    // The reply parsers.
    static bool parseUserCheck(const QDomDocument& reply);
    // Appends the photos; the total from "total_counts" when present.
    static void parsePhotos(const QDomDocument& reply, QList<ETLocrPhotoItem*>& out, ETResultPaging& paging);
    static void parseAlbums(const QDomDocument& reply, QList<ETLocrAlbum*>& out);
    static void parseUpload(const QDomDocument& reply, QString& photoId, ETUploadResult& result);
    static QString parseSpecialKey(const QDomDocument& reply);

    // The address of a picture in size 0..7 (2 thumbnail, 6 full).
    static QString photoUrl(const ETLocrPhotoItem* item, int size);

    // Keeps the record until the connector ends and answers the reference
    // that result pictures carry as their online id; the record of a
    // reference, or null.
    static qint64 keepPhoto(ETLocrPhotoItem* item);
    static ETLocrPhotoItem* photoForReference(qint64 reference);
    // The records of the page last searched.
    QList<ETLocrPhotoItem*> results() const { return m_results; }
    ETImageLocrControllerImageListModel* model() const;
    // The result view; null before setupWidgets.
    ETLocrImageListView* resultView() const;
    // The body of a search job, on a worker: one public page, then its
    // thumbnails until the job is cancelled.
    void runSearch(ETLocrBackgroundThread* job);
    // The file a selected picture is downloaded into: "locr_<name>.<ext>"
    // made safe and not yet used in the folder.
    static QString downloadFileFor(const QString& folder, const ETLocrPhotoItem& item);

    ETBackgroundJob* createSearchJob(Navigate navigate, const ETSearchParameters& parameters) override;

    QString name() const override;
    QString disclaimer() const override;
    QString licenseUrl() const override;
    QString description() const override;
    QUrl homepageUrl() const override;

    // The edited document's locr data for a box state; false when the box
    // was checked and no login came (the box is then unchecked).
    bool applyUploadAfterOrder(int state);
    // A document the editor opens while the box is ticked is ordered with
    // the upload as well (one read from a project set the box itself).
    void documentOpened();

public slots:
    void uploadPhotosToServiceStateChanged(int state) override;
    void openUrlLogo(QUrl url) override;

protected:
    ETImageListView* makeResultView(QWidget* parent) override;
    Download selectedDownload(ETImage* image, const QString& folder) const override;
    // The public photos of the last search on another of its pages.
    bool downloadsOfPage(const ETResultPaging& page, const QString& folder,
                         QList<std::function<Download()>>* downloads) override;
    QString loginPrompt() const override;
    QUrl loginLink() const override;
    // Asks the service for the user; a refused login is emptied.
    bool acceptLogin(ETOnlineCredentials& login) override;

private:
    ETLocrAPI();
    QByteArray fetchSignature();

    QList<ETLocrPhotoItem*> m_results;
    // Whether the editor's documents are followed (from the first change
    // of the box on).
    bool m_followingDocuments = false;
};
