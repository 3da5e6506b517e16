// The connector to the partner's media center, a personal WebDAV store over
// https: the login with its settings group and dialog, the folder tree read
// from the store's multistatus listings as albums, the files of one folder,
// their addresses, the download of selected pictures and the upload.
//
// The store root and the partner's pages come from the "mediacenter"
// element of the application configuration ("store", "web", "portal"): https
// only. The user name lives in the settings group "MediacenterService", the
// password in the secret store under passwordSecretName(user). While a user
// is logged in, the store's origin (scheme, host and port) is registered with
// the online downloads together with the login, so that a picture's address
// never has to carry it: downloads from that origin authenticate, others do
// not.
//
// The folder walk enters only strict descendants of the folder being read,
// on the store's origin (relative addresses resolved against the root),
// each folder at most once and at most MaximumDepth levels deep.
#pragma once

#include "ETMediacenterAlbum.h"
#include "ETMediacenterCredentials.h"
#include "ETMediacenterPhotoItem.h"
#include "ETOnlinePhotoService.h"
#include "ETUploadResult.h"

#include <QByteArray>
#include <QDomNode>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class ETImage;
class ETImageMediacenterControllerImageListModel;
class ETMediacenterImageListView;
class QStandardItem;

class ETMediacenterAPI : public ETOnlinePhotoService
{
    Q_OBJECT

public:
    // The deepest folder level the walk enters below the folder it starts at.
    static constexpr int MaximumDepth = 32;

    static ETMediacenterAPI* instance();
    ~ETMediacenterAPI() override;

    // Where folder listings come from: the store (no source) or a function
    // that answers an address with a listing's bytes (a null array: no
    // reply), for the fuzz target. Returns the source it replaced.
    using ListingSource = std::function<QByteArray(const QUrl& address)>;
    static ListingSource setListingSource(ListingSource source);

    // The name under which the secret store keeps the password of a user.
    static QString passwordSecretName(const QString& user);

    // The configured store root (no path); empty when not configured or not
    // https.
    static QUrl storeRoot();
    // The root with a trailing "/", as the page starts its walk.
    static QString storeRootFolder();
    // An address of the listing resolved against the root; empty unless it
    // lies on the store's origin.
    static QUrl storeAddress(const QString& href);
    // The partner's sign-up page (homepage, info link), its customer-centre
    // page (the login dialog's link) and its welcome page (licence).
    static QUrl signUpUrl();
    static QUrl customerCentreUrl();
    static QUrl welcomeUrl();

    // The login object; null when no one is logged in.
    static const ETMediacenterCredentials* credentials();
    static bool hasCredentials();
    // Reading the stored login and the logout also register the login with
    // the downloads for the store's origin, or take it back.
    void loadSettings() override;
    bool logout(bool clear) override;

    // The last folder listing fetched (XML text).
    QByteArray currentListing() const { return m_currentListing; }
    // Whether the store answered the last listing request (an empty folder
    // answers too).
    bool listingAnswered() const { return m_listingAnswered; }
    void setCurrentListing(const QByteArray& listing) { m_currentListing = listing; }

    // Makes the store root's listing the current one: the one held when it
    // is the root's, else read again (the one held may be a folder's, read
    // since); false, the listing kept, when the store did not answer.
    bool readRootListing();
    // Adds the subfolders of the current listing below parent, recursively,
    // one request per folder; true when the listing had any entry.
    bool albumTree(QStandardItem* parent, const QString& folder);
    // The file entries of the album's folder (owned by the caller); true
    // when at least one was added.
    bool photoList(QList<ETMediacenterPhotoItem*>& out, ETMediacenterAlbum* album, ETResultPaging& paging, bool own);
    // "Alle Bilder": the files of the store root and of the folders (in that
    // order, each file once), one listing request each; paging.total
    // becomes their number and out gets the page's files (owned by the
    // caller). True when a listing came.
    bool allPhotos(QList<ETMediacenterPhotoItem*>& out, const QList<ETMediacenterAlbum>& folders,
                   ETResultPaging& paging);
    // The entries of a listing as photoList takes them (owned by the caller).
    static void parsePhotos(const QDomDocument& listing, QList<ETMediacenterPhotoItem*>& out);
    // The hrefs of a listing's entries, in order; empty when its root is not
    // "d:multistatus".
    static QStringList entryHrefs(const QDomDocument& listing);
    // The album name of a folder address: its second-last part, decoded.
    static QString folderName(const QString& href);
    // The item's address (the size is ignored).
    static QString photoUrl(const ETMediacenterPhotoItem* item, int size);
    ETUploadResult uploadPhoto(QString& photoId, const QString& file, const QString& albumName) override;
    // The text of the first element named tag below node (depth first,
    // pre-order); also in out; "" when there is none.
    static QString findTagText(const QDomNode& node, const QString& tag, QString& out);

    // Keeps the record until the connector ends and answers the reference
    // that result pictures carry as their online id; the record of a
    // reference, or null.
    static qint64 keepPhoto(ETMediacenterPhotoItem* item);
    static ETMediacenterPhotoItem* photoForReference(qint64 reference);
    ETImageMediacenterControllerImageListModel* model() const;
    ETMediacenterImageListView* resultView() const;
    // The file a selected picture is downloaded into:
    // "Mediacenter_<name>.<ext>" made safe and not yet used in the folder.
    static QString downloadFileFor(const QString& folder, const ETMediacenterPhotoItem& item);

    bool isAvailable() override;
    ETBackgroundJob* createSearchJob(Navigate navigate, const ETSearchParameters& parameters) override;

    QString name() const override;
    QString disclaimer() const override;
    QString licenseUrl() const override;
    QString description() const override;
    QUrl homepageUrl() const override;

public slots:
    void uploadPhotosToServiceStateChanged(int state) override;

protected:
    ETImageListView* makeResultView(QWidget* parent) override;
    // The address carries no login: the downloads add it for the store's
    // origin only.
    Download selectedDownload(ETImage* image, const QString& folder) const override;
    QString loginPrompt() const override;
    QUrl loginLink() const override;
    // Reads the store root's listing with the login under the progress
    // "Anmeldung": refused (the typed login stays for the next try) when the
    // store does not answer.
    bool acceptLogin(ETOnlineCredentials& login) override;

private:
    ETMediacenterAPI();
    // The listing of a folder address with the login; null on failure.
    std::unique_ptr<QDomDocument> fetchListing(const QUrl& address, const QString& user, const QString& password);
    bool walk(QStandardItem* parent, const QUrl& folder, int depth, QSet<QString>& visited);
    // Registers the login with the downloads for the store's origin, or
    // takes it back when no one is logged in.
    void updateDownloadLogin();

    QByteArray m_currentListing;
    bool m_listingAnswered = false;
};
