// The connector to the Flickr photo service: the signed REST calls, the
// login through the service's browser authorisation (a frob fetched here,
// approved by the user in the system browser, exchanged for a token), the
// stored login and the availability probe.
//
// The service's key, shared secret and hosts come from the "flickr" element
// of the application configuration ("apikey", "sharedsecret", "web", "api",
// "www", "static" with "%1" for the farm number): https, or http to the
// local host only. The key and the secret are never written to the log.
// The login's user fields live in the settings group "flickrService", its
// token in the secret store.
#pragma once

#include "ETFlickrAuth.h"
#include "ETFlickrPhoto.h"
#include "ETFlickrPhotoSet.h"
#include "ETUploadResult.h"
#include "ETOnlinePhotoService.h"
#include "ETSecretStore.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

class ETFlickrBackgroundThread;
class ETImage;
class ETImageListView;
class ETImageFlickrControllerImageListModel;

class ETFlickrAPI : public ETOnlinePhotoService
{
    Q_OBJECT

public:
    using QueryItems = QList<QPair<QString, QString>>;

    // The secret store's name of the login's token.
    static constexpr const char* TokenSecretName = ETSecretStore::FlickrToken;

    static ETFlickrAPI* instance();
    ~ETFlickrAPI() override;

    // The configured values; empty when not configured or not allowed.
    static QString apiKey();
    static QString sharedSecret();
    static QUrl webRoot();
    static QUrl apiRoot();
    static QUrl wwwRoot();
    // The root of the photo files of a farm.
    static QUrl staticRoot(const QString& farm);

    // The address below the root with the items in order, each value
    // percent-encoded in full ("+" and "," too).
    static QUrl addressWith(const QUrl& root, const QString& path, const QueryItems& items);
    // The same with "api_sig" appended, signed over the items.
    static QUrl signedAddressWith(const QUrl& root, const QString& path, const QueryItems& items);
    // The "api_sig" value of the address's query items (decoded) before any
    // "api_sig".
    static QString signature(const QUrl& url);
    // A REST call with its items in order (signed: "api_sig" last); the
    // reply document or null.
    static std::unique_ptr<QDomDocument> restCall(const QueryItems& items, bool sign);

    // Whether a login record exists.
    static bool isLoggedIn();
    // The login record; null when no one is logged in.
    static const ETFlickrAuth* auth();

    // Whether the service still accepts the record's token; changes nothing.
    bool checkToken();
    // Exchanges the record's frob for the token and the user's identity.
    bool updateToken();
    // Logs in: a stored login the service accepts, else the browser
    // authorisation with two questions. Blocks; GUI thread.
    bool login();
    // Writes the record (emptied first with clear) and drops it.
    bool logout(bool clear) override;
    // Reads the stored login; an incomplete one counts as none.
    void loadSettings() override;
    // login() with its outcome: 1 logged in, 0 broken off by the user at
    // either question, -1 failed (no frob, or no token for it).
    int loginDialog() override;
    bool isUserLoggedIn() const override;
    QString loggedInUserName() const override;
    // The address that showBrowser() opens; empty before login() built it.
    static QUrl authorisationUrl();

    // The items of a search page in order, "api_sig" not yet among them.
    static QueryItems searchItems(const ETResultPaging& paging, const ETSearchParameters& search,
                                  const QString& token);
    // One search page with the token: the photos (owned by the caller) are
    // appended; page and total come from the reply. True when a reply came.
    static bool request(ETResultPaging& paging, QList<ETFlickrPhoto*>& photos, const ETSearchParameters& search,
                        const QString& token);
    // The same with the login record's token.
    static bool request(ETResultPaging& paging, QList<ETFlickrPhoto*>& photos, const ETSearchParameters& search);
    // The photos of a "photos" or "photoset" element, appended; page and
    // total from its attributes (a missing page reads as the second page, a
    // missing total as 1).
    static bool parsePhotos(const QDomElement& element, QList<ETFlickrPhoto*>& photos, ETResultPaging& paging);
    // The parsers of the replies, each on a whole reply document.
    static void parseSizes(const QDomDocument& reply, ETFlickrPhoto& photo);
    static void parseInfo(const QDomDocument& reply, ETFlickrPhoto& photo);
    static void parsePhotoSets(const QDomDocument& reply, QList<ETFlickrPhotoSet*>& sets);
    static void parseSetPhotos(const QDomDocument& reply, const ETFlickrPhotoSet& set, QList<ETFlickrPhoto*>& photos,
                               ETResultPaging& paging);
    // The new photo's id of an upload reply; empty when it names none.
    static QString parseUploadReply(const QDomDocument& reply);
    // The photo's sizes and its tags; true when a reply came.
    static bool photoGetSizes(ETFlickrPhoto& photo);
    static bool photoGetInfo(ETFlickrPhoto& photo);
    // The address of a photo file; size codes 1 square, 2 thumbnail, 3 small,
    // 5 large, 6 the original (the small copy's name without an original).
    static QString photoFileUrl(const ETFlickrPhoto& photo, int sizeCode);
    // The largest file the sizes name; the built address without sizes.
    static QString bestSourceUrl(const ETFlickrPhoto& photo);

    // Keeps the record for the rest of the run and answers the reference
    // that pictures carry as their online id; the record for a reference, or
    // null when the run keeps none under it.
    static qint64 keepPhoto(ETFlickrPhoto* photo);
    static ETFlickrPhoto* photoForReference(qint64 reference);
    // The next number of a thumbnail file of the run ("<n>_thumb"): the
    // search and the web-album page share the count, so their files in the
    // thumbnail folder never take each other's names.
    static int nextThumbnailNumber();
    // The records of the page last fetched.
    QList<ETFlickrPhoto*> photos() const { return m_photos; }
    ETImageFlickrControllerImageListModel* model() const;
    // The body of a search job, on a worker.
    void searchInBackground(ETFlickrBackgroundThread* job);

    ETBackgroundJob* createSearchJob(Navigate navigate, const ETSearchParameters& parameters) override;
    // The result view; null before setupWidgets.
    ETImageListView* resultView() const { return resultListView(); }
    // Uploads the file with the token of auth; the new photo's id, empty on
    // failure.
    static QString uploadPhoto(const QString& file, const ETFlickrAuth& auth);
    using ETOnlinePhotoService::uploadPhoto;
    // Appends the logged-in user's sets (owned by the caller); true when a
    // reply came.
    static bool photosetgetList(QList<ETFlickrPhotoSet*>& sets);
    // Appends the photos of the set (owned by the caller) and sets page and
    // total; true when a reply came.
    static bool photosetgetPhotos(const ETFlickrPhotoSet& set, QList<ETFlickrPhoto*>& photos, ETResultPaging& paging);
    // Adds the photo to the set with the login's token.
    static ETUploadResult photosetaddPhoto(const QString& setId, const ETFlickrPhoto& photo);

    bool isAvailable() override;
    void saveSettings() override;
    QString name() const override;
    QString disclaimer() const override;
    QString licenseUrl() const override;
    QString description() const override;
    QUrl homepageUrl() const override;
    QString infoUrl() const override;
    bool login(bool logIn) override;

public slots:
    // Opens the authorisation address in the system browser; when none can
    // be started, the user is shown the address to open by hand.
    void showBrowser();

protected:
    // The original where the owner offers it, else the small copy.
    Download selectedDownload(ETImage* image, const QString& folder) const override;
    // The photos of the last search on another of its pages, fetched the
    // same way.
    bool downloadsOfPage(const ETResultPaging& page, const QString& folder,
                         QList<std::function<Download()>>* downloads) override;

private:
    ETFlickrAPI();

    // A request of the login run under the window that says the program
    // waits for Flickr; the window's cancel breaks the login off.
    std::unique_ptr<QDomDocument> loginRequest(const QueryItems& items, bool* cancelled);

    QList<ETFlickrPhoto*> m_photos;
    // The login runs: nobody counts as logged in until it has ended.
    bool m_loggingIn = false;
    // The user stopped a wait of the login run.
    bool m_loginStopped = false;
};
