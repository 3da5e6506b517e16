/*
 * Asks the locr web service for photos and albums, uploads files to it and ties its login to the
 * order document. A request starts from serviceUrl(), gains encoded parameters, is sent, and its
 * XML reply goes to a parse function that needs no network. A search runs in a background job: its
 * records enter a table kept for the run, the result list is passed to the GUI thread, and each
 * thumbnail carries the reference by which its record is found again. Signed requests fetch a
 * signature first, because the token is computed from it.
 */
#include "ETLocrAPI.h"

#include "ETApplicationConfig.h"
#include "ETDownloadFileName.h"
#include "ETImage.h"
#include "ETImageLocrControllerImageListModel.h"
#include "ETItemRegistry.h"
#include "ETLocrBackgroundThread.h"
#include "ETLocrImageListView.h"
#include "ETMetaData.h"
#include "ETOnlineAccount.h"
#include "ETOnlineRecordTable.h"
#include "ETThreadSanitizer.h"
#include "ETCustomer.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ETSearchGeometry.h"
#include "ETVersionConfig.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QUrlQuery>
#include <QtDebug>

#include <atomic>
#include <memory>

namespace {

const QString locrSettingsGroup = QStringLiteral("locrService");
const QString locrPhotosPath = QStringLiteral("/api/get_photos_xml.php");

// The stored login and the login of the run.
ETOnlineAccount& locrAccount()
{
    // Built at the first call and shared from then on. The factory creates ETLocrCredentials,
    // which is what makes the static_cast in credentials() valid.
    static ETOnlineAccount account(locrSettingsGroup, &ETLocrAPI::passwordSecretName,
                                   [] { return std::make_unique<ETLocrCredentials>(); });
    return account;
}

// Appends "name=value", both percent-encoded in full ("+", "&" too); the
// same name may occur twice.
void locrAddItem(QUrl& url, const QString& name, const QString& value)
{
    // The query is read fully encoded and set in strict mode, so parameters added earlier keep
    // their escapes. Adding "search_tag" with the value "a&b" to "start=0" gives
    // "start=0&search_tag=a%26b"; a decoded query would split the value at the "&".
    QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    url.setQuery(query, QUrl::StrictMode);
}

// The request frame: a POST of an empty body, every parameter in the query.
std::unique_ptr<QDomDocument> locrSend(const QUrl& url)
{
    return ETOnlineService::postRequest(QString(), QString::fromLatin1(url.toEncoded()));
}

// The photo records of the run by the reference their pictures carry.
ETOnlineRecordTable<ETLocrPhotoItem>& locrPhotoTable()
{
    return ETOnlineRecordTable<ETLocrPhotoItem>::ofRun();
}

// Counts the thumbnails of the run: no two share a file name.
std::atomic<int> locrThumbnailCounter{0};

} // namespace

// The model created here must stay an ETImageLocrControllerImageListModel, since model() casts the
// base's pointer back without a check.
ETLocrAPI::ETLocrAPI()
    : ETOnlinePhotoService(new ETImageLocrControllerImageListModel(ETImageListModelDraggable | ETImageListModelFlag8),
                           &locrAccount(),
                           {.iconFile = QStringLiteral("icons/shared/icon_locr.png"),
                            .searchFolder = QStringLiteral("locrSearch"),
                            .searchKinds = ETSearchParameters::KindKeyword | ETSearchParameters::KindPosition,
                            .uploadAfterOrder = true,
                            .search = true,
                            .resultListDrivesButtons = true})
{
}

// Puts the record into the run's table and returns the reference under which photoForReference()
// finds it. A kept record must not be deleted by the caller; it stays until the destructor clears
// the table.
qint64 ETLocrAPI::keepPhoto(ETLocrPhotoItem* item)
{
    return locrPhotoTable().keep(item);
}

// Callers have to test for null, which stands for a reference without a record.
ETLocrPhotoItem* ETLocrAPI::photoForReference(qint64 reference)
{
    return locrPhotoTable().find(reference);
}

// The unchecked cast holds because makeResultView() creates this view type.
ETLocrImageListView* ETLocrAPI::resultView() const
{
    return static_cast<ETLocrImageListView*>(resultListView());
}

ETImageLocrControllerImageListModel* ETLocrAPI::model() const
{
    return static_cast<ETImageLocrControllerImageListModel*>(resultModel());
}

// Does the work of one search for the background job: request, keep the records, announce them,
// then load the thumbnails one after another. Pictures therefore appear singly while later ones
// are still loading.
void ETLocrAPI::runSearch(ETLocrBackgroundThread* job)
{
    // A copy, because request() writes the total into it. The shared paging is replaced only by
    // the task queued below.
    ETResultPaging paging = this->paging();
    QList<ETLocrPhotoItem*> found;
    if (!request(found, nullptr, paging, false)) {
        qDeleteAll(found);
        reportNoAnswer();
        return;
    }
    // Runs parallel to found: references.at(i) belongs to found.at(i). The loop below relies on
    // this even when it skips entries.
    QList<qint64> references;
    for (ETLocrPhotoItem* item : std::as_const(found))
        references << keepPhoto(item);
    // The result list and the paging belong to the GUI thread, where the
    // paging buttons and the downloads read them.
    static ETThreadSanitizer::HandOver resultsAnnouncement;
    // The lambda holds its own copies of the list and the paging, so it can run later in the GUI
    // thread while this method goes on downloading.
    QMetaObject::invokeMethod(this, resultsAnnouncement.task([this, found, paging] {
                                  m_results = found;
                                  pagingRef() = paging;
                              }),
                              Qt::QueuedConnection);
    const QString folder = thumbnailFolder();
    QDir().mkpath(folder);
    ETItemRegistry* registry = ETItemRegistry::instance();
    for (int i = 0; i < found.size(); ++i) {
        const ETLocrPhotoItem* item = found.at(i);
        if (item->photo_file_url.isEmpty())
            continue;
        // The atomic increment gives concurrent searches different numbers, so one cannot
        // overwrite the other's thumbnail file.
        const int number = ++locrThumbnailCounter;
        // The extension comes from the service's address, so it is passed through safeFileName()
        // with the picture suffixes. Only the suffix of the result is used; with "jpg" and number
        // 7 the file becomes "7_thumb.jpg".
        const QString suffix = QFileInfo(ETDownloadFileName::safeFileName(
                                             QStringLiteral("locr.") + QFileInfo(item->photo_file_url).suffix(),
                                             pictureSuffixes()))
                                   .suffix();
        const QString file = folder + QStringLiteral("%1_thumb.%2").arg(number).arg(suffix);
        QString address = item->photo_file_url;
        // An address without a scheme is completed with the service root. "a/b.jpg" gets a slash
        // in between, "/a/b.jpg" already has one.
        if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://")))
            address = serviceRoot().toString() + (address.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
                + address;
        // A failed download costs only this one thumbnail; its record stays in the result list.
        if (!downloadFile(address, file))
            continue;
        ETImage* image = registry->imageForFile(QFileInfo(file));
        // Cancelling takes effect after the current download. The records already announced stay,
        // only the remaining pictures are left out.
        if (job->isCancelled())
            return;
        // Without metadata there is no place for the reference, and the list could not find the
        // photo's record.
        if (!image || !image->metaData())
            continue;
        // Must precede the signal: whoever receives the picture looks up title and tool tip
        // through this reference.
        image->metaData()->setValue(ETMetaData::OnlineId, references.at(i));
        emit addImageModel(image);
    }
}

ETBackgroundJob* ETLocrAPI::createSearchJob(Navigate navigate, const ETSearchParameters&)
{
    // The navigation has to be applied before the job starts, since runSearch() takes its page
    // from paging(). The search terms are read from lastSearch() in request(), not from the
    // argument.
    applyNavigation(navigate);
    return new ETLocrBackgroundThread(this);
}

ETImageListView* ETLocrAPI::makeResultView(QWidget* parent)
{
    return new ETLocrImageListView(parent, 10);
}

QString ETLocrAPI::downloadFileFor(const QString& folder, const ETLocrPhotoItem& item)
{
    // Name and extension are filled in by one arg() call, so a "%2" inside the photo's name is not
    // replaced. Name "ab" with extension "jpg" asks for "locr_ab.jpg".
    return uniqueDownloadFile(folder, QStringLiteral("locr_%1.%2").arg(item.name, item.ext));
}

// Gives an empty Download when the picture's reference leads to no record. Size 6 selects the
// address without a size suffix.
ETOnlineService::Download ETLocrAPI::selectedDownload(ETImage* image, const QString& folder) const
{
    const ETLocrPhotoItem* item = photoForReference(recordReference(image));
    return item ? Download{photoUrl(item, 6), downloadFileFor(folder, *item)} : Download();
}

// Requests another page of the current search and appends one deferred download per photo. Address
// and target file are worked out only when such a function is called. Returns false when no reply
// came, in which case nothing is appended.
bool ETLocrAPI::downloadsOfPage(const ETResultPaging& page, const QString& folder,
                               QList<std::function<Download()>>* downloads)
{
    // The request notes what the service answered in the paging it is given.
    ETResultPaging other = page;
    QList<ETLocrPhotoItem*> found;
    const bool came = request(found, nullptr, other, false);
    // Pages count from 0 in the paging, so the message adds 1: page 0 is reported as page 1.
    if (!came)
        qWarning().noquote() << QStringLiteral("ETLocrAPI: page %1 of the search did not come").arg(page.page + 1);
    for (const ETLocrPhotoItem* item : std::as_const(found)) {
        // The function needs its own copy of the record, because the list's records are deleted
        // before this method returns. They are not entered into the run's table.
        const ETLocrPhotoItem record = *item;
        *downloads << [record, folder] { return Download{photoUrl(&record, 6), downloadFileFor(folder, record)}; };
    }
    qDeleteAll(found);
    return came;
}

ETLocrAPI* ETLocrAPI::instance()
{
    static ETLocrAPI* service = new ETLocrAPI;
    return service;
}

ETLocrAPI::~ETLocrAPI()
{
    logout(false);
    // The list holds bare pointers into the record table, so it is emptied before the table is.
    m_results.clear();
    // The records outlive every result picture until here.
    locrPhotoTable().clear();
}

// Builds one key per user for the secret store: "user1" becomes "LocrPassword/user1". Changing the
// prefix would leave passwords stored earlier unfound.
QString ETLocrAPI::passwordSecretName(const QString& user)
{
    return QStringLiteral("LocrPassword/") + user;
}

// Reads the configured root and lets allowedRoot() decide on it. The trailing slash is removed
// because the paths appended later begin with one.
QUrl ETLocrAPI::serviceRoot()
{
    const QString text =
        ETApplicationConfig::instance()->getAttribute(QStringLiteral("locr"), QStringLiteral("root")).trimmed();
    return allowedRoot(text).adjusted(QUrl::StripTrailingSlash);
}

// Keeps a path the root may have: root path "/de" with "/api/a.php" gives "/de/api/a.php". An
// empty root gives an empty URL, which the request methods check before they send.
QUrl ETLocrAPI::serviceUrl(const QString& path)
{
    const QUrl root = serviceRoot();
    if (root.isEmpty())
        return QUrl();
    QUrl url = root;
    url.setPath(root.path() + path);
    return url;
}

QUrl ETLocrAPI::registrationUrl()
{
    // The customer's name, mail and postal address travel in this link, so it is made only for an
    // https root. An empty root has no scheme and fails the same test.
    if (serviceRoot().scheme().toLower() != QLatin1String("https"))
        return QUrl();
    QUrl url = serviceUrl(QStringLiteral("/channels/zelk/registration.php"));
    ETCustomer* customer = ETCustomer::instance();
    // Loads the customer data before the fields are read below.
    customer->load();
    const auto value = [customer](const char* key) { return customer->value(QLatin1String(key)); };
    locrAddItem(url, QStringLiteral("NameText"), value("firstname") + QLatin1Char(' ') + value("lastname"));
    locrAddItem(url, QStringLiteral("EmailAddressText"), value("email"));
    locrAddItem(url, QStringLiteral("FirstNameText"), value("firstname"));
    locrAddItem(url, QStringLiteral("LastNameText"), value("lastname"));
    locrAddItem(url, QStringLiteral("StreetAddressText"), value("street"));
    locrAddItem(url, QStringLiteral("PostcodeAddressText"), value("zip"));
    locrAddItem(url, QStringLiteral("CityAddressText"), value("city"));
    return url;
}

// Null when there is no login; signUrl() and request() test for that.
const ETLocrCredentials* ETLocrAPI::credentials()
{
    return static_cast<const ETLocrCredentials*>(locrAccount().credentials());
}

bool ETLocrAPI::hasCredentials()
{
    return locrAccount().hasCredentials();
}

QString ETLocrAPI::loginPrompt() const
{
    return tr("Geben Sie die Locr Benutzerdaten ein.");
}

QUrl ETLocrAPI::loginLink() const
{
    return registrationUrl();
}

bool ETLocrAPI::acceptLogin(ETOnlineCredentials& login)
{
    if (isUserAvailable(static_cast<const ETLocrCredentials&>(login)))
        return true;
    // A refused login is blanked in the caller's object too, so the rejected name and password do
    // not linger there.
    login.userName.clear();
    login.setPassword(QString());
    return false;
}

// Costs one request to the service. An empty array means that no signature could be had, and
// signUrl() then gives up. The reply is trimmed because a trailing line break would otherwise be
// hashed into the token.
QByteArray ETLocrAPI::fetchSignature()
{
    const QUrl url = serviceUrl(QStringLiteral("/api/get_api_signature.php"));
    if (url.isEmpty())
        return QByteArray();
    return postData(QString(), QString::fromLatin1(url.toEncoded())).trimmed();
}

// Hashes twice: the MD5 of the password is written as 32 lower-case hex characters, the signature
// is appended to that text, and the MD5 of the whole is returned as hex again. Joining the raw 16
// bytes instead would give a different token.
QString ETLocrAPI::token(const QString& password, const QByteArray& signature)
{
    const QByteArray digest = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex();
    return QString::fromLatin1(QCryptographicHash::hash(digest + signature, QCryptographicHash::Md5).toHex());
}

// Program "P" in version "1" is sent as "zelk_P_1".
void ETLocrAPI::addClientItem(QUrl& url)
{
    locrAddItem(url, QStringLiteral("client"),
                QStringLiteral("zelk_") + ETApplicationConfig::instance()->programName() + QLatin1Char('_')
                    + ETVersionConfig::instance()->version());
}

// Signs with the login of the run. Without one it returns false before asking for a signature and
// leaves the URL unchanged.
bool ETLocrAPI::signUrl(QUrl& url)
{
    const ETLocrCredentials* login = credentials();
    if (!login)
        return false;
    return signUrl(url, login->userName, login->password());
}

bool ETLocrAPI::signUrl(QUrl& url, const QString& user, const QString& password)
{
    // Fetched before anything is appended, so a failure leaves the URL as it was. The token and
    // the api_signature parameter must come from this same signature.
    const QByteArray signature = fetchSignature();
    if (signature.isEmpty())
        return false;
    locrAddItem(url, QStringLiteral("auth_user_name"), user);
    locrAddItem(url, QStringLiteral("auth_token"), token(password, signature));
    locrAddItem(url, QStringLiteral("api_signature"), QString::fromLatin1(signature));
    locrAddItem(url, QStringLiteral("user_name"), user);
    addClientItem(url);
    return true;
}

// Probes the service with an unsigned photo request. A reply document with any content counts as
// available; its status is not looked at.
bool ETLocrAPI::isAvailable()
{
    QUrl url = serviceUrl(locrPhotosPath);
    if (url.isEmpty())
        return false;
    addClientItem(url);
    const std::unique_ptr<QDomDocument> reply = locrSend(url);
    if (!reply) {
        qWarning() << "Error ETLocrAPI::isAvailable() retDoc == NULL";
        return false;
    }
    return !reply->toString(1).isEmpty();
}

bool ETLocrAPI::parseUserCheck(const QDomDocument& reply)
{
    // Only the service's positive answer logs in: an error page or any other
    // document does not.
    const QDomElement root = reply.documentElement();
    // Both comparisons are case-sensitive and exact: status "ok" passes, while "OK" or a missing
    // attribute does not.
    return root.tagName() == QLatin1String("user_list")
        && root.attribute(QStringLiteral("status")) == QLatin1String("ok");
}

bool ETLocrAPI::isUserAvailable(const ETLocrCredentials& credentials)
{
    QUrl url = serviceUrl(QStringLiteral("/api/get_user_xml.php"));
    if (url.isEmpty() || !signUrl(url))
        return false;
    locrAddItem(url, QStringLiteral("search_name"), credentials.userName);
    const std::unique_ptr<QDomDocument> reply = locrSend(url);
    if (!reply) {
        qWarning() << "Error ETLocrAPI::isUserAvailable() retDoc == NULL";
        return false;
    }
    return parseUserCheck(*reply);
}

// Appends to out without clearing it, and the new records belong to the caller. A reply with
// another root element leaves both out and paging untouched; request() still returns true then, so
// this looks like a search without hits.
void ETLocrAPI::parsePhotos(const QDomDocument& reply, QList<ETLocrPhotoItem*>& out, ETResultPaging& paging)
{
    const QDomElement list = reply.documentElement();
    if (list.tagName() != QLatin1String("photo_list"))
        return;
    const QDomElement photos = list.firstChildElement(QStringLiteral("photos"));
    if (photos.isNull())
        return;
    // Without the attribute the former total stays. A text that is no number gives 0.
    if (photos.hasAttribute(QStringLiteral("total_counts")))
        paging.total = photos.attribute(QStringLiteral("total_counts")).simplified().toInt();
    for (QDomNode node = photos.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // Text and comment nodes between the entries are skipped; the tag name of an entry is not
        // checked.
        if (node.isElement())
            out << new ETLocrPhotoItem(ETLocrPhotoItem::fromElement(node.toElement()));
    }
}

// Fetches one page of photos. The callers here pass no album and own = false, which means a public
// search by keyword and position. False means that no request could be made or no document came
// back, not that nothing was found.
bool ETLocrAPI::request(QList<ETLocrPhotoItem*>& out, const QString* albumId, ETResultPaging& paging, bool own)
{
    // Widened before multiplying, so a high page number cannot overflow int. Page 3 with 10 photos
    // per page starts at 30.
    const qint64 start = qint64(paging.page) * paging.pageSize;
    const int count = paging.pageSize;
    const ETSearchParameters search = lastSearch();
    // Degrees and minutes are entered separately: 52 and 30 give 52 + 30/60 = 52.5. Empty fields
    // count as 0.
    const double latitude = search.latitude.toDouble() + search.latitudeMin.toDouble() / 60.0;
    const double longitude = search.longitude.toDouble() + search.longitudeMin.toDouble() / 60.0;
    double latMin = 0, latMax = 0, lonMin = 0, lonMax = 0;
    searchBoundingBox(latitude, longitude, search.radius.toDouble(), latMin, latMax, lonMin, lonMax);

    QUrl url = serviceUrl(locrPhotosPath);
    if (url.isEmpty())
        return false;
    // Only a request for the user's own photos is signed; other searches go out without the login.
    if (credentials() && own)
        signUrl(url);
    locrAddItem(url, QStringLiteral("countall"), QStringLiteral("true"));
    // The term is sent only if the keyword kind is chosen, so a term left over from an earlier
    // search has no effect on a pure position search.
    if (!search.searchTerm.isEmpty() && (search.kinds & ETSearchParameters::KindKeyword) && !own)
        locrAddItem(url, QStringLiteral("search_tag"), search.searchTerm);
    // An album is listed whole, wherever its photos were taken, so the bounding box is left out
    // for it.
    if ((search.kinds & ETSearchParameters::KindPosition) && !albumId) {
        locrAddItem(url, QStringLiteral("latitudemin"), QString::number(latMin));
        locrAddItem(url, QStringLiteral("latitudemax"), QString::number(latMax));
        locrAddItem(url, QStringLiteral("longitudemin"), QString::number(lonMin));
        locrAddItem(url, QStringLiteral("longitudemax"), QString::number(lonMax));
    }
    locrAddItem(url, QStringLiteral("start"), QString::number(start));
    locrAddItem(url, QStringLiteral("count"), QString::number(count));
    if (albumId)
        locrAddItem(url, QStringLiteral("album_id"), *albumId);
    locrAddItem(url, QStringLiteral("size"), QStringLiteral("thumbnail"));
    locrAddItem(url, QStringLiteral("category"), QStringLiteral("submitted"));
    locrAddItem(url, QStringLiteral("locr"), QStringLiteral("false"));
    const std::unique_ptr<QDomDocument> reply = locrSend(url);
    if (!reply) {
        qWarning() << "Error ETLocrAPI::request() retDoc == NULL";
        return false;
    }
    parsePhotos(*reply, out, paging);
    return true;
}

// Appends new albums that the caller has to delete. A missing "albums" element needs no check: its
// first child is a null node and the loop does not run.
void ETLocrAPI::parseAlbums(const QDomDocument& reply, QList<ETLocrAlbum*>& out)
{
    const QDomElement list = reply.documentElement();
    if (list.tagName() != QLatin1String("album_list"))
        return;
    const QDomElement albums = list.firstChildElement(QStringLiteral("albums"));
    for (QDomNode node = albums.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        auto* album = new ETLocrAlbum;
        album->parse(node.toElement());
        out << album;
    }
}

// Needs a login, because the request is always signed. False means it could not be signed or was
// not answered; an account without albums gives true and adds nothing.
bool ETLocrAPI::albumList(QList<ETLocrAlbum*>& out)
{
    QUrl url = serviceUrl(QStringLiteral("/api/get_albums_xml.php"));
    if (url.isEmpty() || !signUrl(url))
        return false;
    locrAddItem(url, QStringLiteral("count"), QStringLiteral("500"));
    const std::unique_ptr<QDomDocument> reply = locrSend(url);
    if (!reply) {
        qWarning() << "Error ETLocrAPI::albumList() retDoc == NULL";
        return false;
    }
    parseAlbums(*reply, out);
    return true;
}

QString ETLocrAPI::errorText(const QString& code)
{
    if (code == QLatin1String("211"))
        return tr("Foto wurde schon hochgeladen");
    return tr("nicht bekannter Fehlercode");
}

// Fills the result's code and message from an error element and photoId from the photo's id. It
// does not decide on success; uploadPhoto() does that by looking at photoId.
void ETLocrAPI::parseUpload(const QDomDocument& reply, QString& photoId, ETUploadResult& result)
{
    const QDomElement post = reply.documentElement();
    if (post.tagName() != QLatin1String("post_photo"))
        return;
    // firstChildElement() on a null element is null again, so a missing "info" reads as no error.
    const QDomElement error =
        post.firstChildElement(QStringLiteral("info")).firstChildElement(QStringLiteral("error"));
    if (!error.isNull()) {
        if (error.hasAttribute(QStringLiteral("code")))
            result.code = error.attribute(QStringLiteral("code"));
        result.message = errorText(result.code);
    }
    const QDomElement id = post.firstChildElement(QStringLiteral("photo")).firstChildElement(QStringLiteral("id"));
    if (!id.isNull())
        photoId = id.text();
}

// Success is judged by the photo id alone, so photoId has to come in empty: a value left in it
// would pass for an uploaded photo.
ETUploadResult ETLocrAPI::uploadPhoto(QString& photoId, const QString& file, const QString& albumName)
{
    ETUploadResult result;
    QUrl url = serviceUrl(QStringLiteral("/api/post_photo_xml.php"));
    std::unique_ptr<QDomDocument> reply;
    if (!url.isEmpty()) {
        locrAddItem(url, QStringLiteral("caption"), QStringLiteral("my locr picture"));
        locrAddItem(url, QStringLiteral("description"), QStringLiteral("my upload description"));
        // Tests for null, not for empty: a null name leaves the parameter out, an empty but
        // non-null one is sent.
        if (!albumName.isNull())
            locrAddItem(url, QStringLiteral("add_to_album_name"), albumName);
        signUrl(url);
        reply = postMultipart(url, qMakePair(QStringLiteral("file"), file));
    }
    if (!reply) {
        result.message = QStringLiteral("Error locr uploadPhoto invalid Doc");
        qWarning() << "Error locr uploadPhoto invalid Doc";
    } else {
        parseUpload(*reply, photoId, result);
    }
    if (photoId.isEmpty())
        result.ok = 0;
    return result;
}

QString ETLocrAPI::parseSpecialKey(const QDomDocument& reply)
{
    const QDomElement root = reply.documentElement();
    // Both the root element and its "key" child must be there; any other document gives an empty
    // string.
    if (root.tagName() != QLatin1String("special_api_key") || root.firstChildElement(QStringLiteral("key")).isNull())
        return QString();
    return root.text();
}

// Signs with the given user and password rather than the login of the run, so it also works when
// nobody is logged in. Returns an empty string when no key came.
QString ETLocrAPI::getSpecialApiKey(const QString& user, const QString& password)
{
    QUrl url = serviceUrl(QStringLiteral("/api/get_special_api_key_xml.php"));
    if (url.isEmpty())
        return QString();
    locrAddItem(url, QStringLiteral("auth_user_name"), user);
    signUrl(url, user, password);
    const std::unique_ptr<QDomDocument> reply = locrSend(url);
    return reply ? parseSpecialKey(*reply) : QString();
}

QString ETLocrAPI::photoUrl(const ETLocrPhotoItem* item, int size)
{
    if (!item)
        return QString();
    QString base = item->path + item->name;
    // Absolute addresses of the service's own files stay as they are.
    if (!base.startsWith(QLatin1String("http://")) && !base.startsWith(QLatin1String("https://")))
        base = serviceRoot().toString() + QLatin1Char('/') + base;
    // Sizes 0 and 6 add no suffix, and neither does a size outside 0 to 6. Path "p/" and name "n"
    // end in "p/n_SQ.jpg" for size 1 and in "p/n.jpg" for size 6.
    static const char* const suffixes[] = {"", "_SQ", "_T", "_S", "_M", "_L", ""};
    const QString suffix = size >= 0 && size < 7 ? QLatin1String(suffixes[size]) : QString();
    return base + suffix + QStringLiteral(".jpg");
}

QString ETLocrAPI::name() const
{
    return QStringLiteral("locr");
}

QString ETLocrAPI::disclaimer() const
{
    const QString root = serviceRoot().toString();
    return tr("Dieses Produkt nutzt eine Schnittstelle zum Dienst locr (%1).\n"
              "Alle gezeigten Fotos gehören den Nutzern, die sie bei %2 hochgeladen haben.\n"
              "Sie sind daher urheberrechtlich geschützte Werke.\n"
              "Jeder Nutzer entscheidet selbst, wie seine Fotos weiter verwendet werden dürfen.")
        .arg(root, root);
}

QString ETLocrAPI::licenseUrl() const
{
    return tr("%1").arg(serviceUrl(QStringLiteral("/locr/terms_de.php")).toString());
}

QString ETLocrAPI::description() const
{
    return tr("Locr ist eine Online-Fotoplattform, die Fotos mit Ortsinformationen verknüpft.");
}

QUrl ETLocrAPI::homepageUrl() const
{
    return serviceUrl(QStringLiteral("/channels/zelk/"));
}

// Brings the document in line with the box. Ticking it asks for a login if there is none and notes
// the user in the document; unticking or a refused login writes an empty user. Returns false only
// when the box was ticked and no login came about.
bool ETLocrAPI::applyUploadAfterOrder(int state)
{
    QString user;
    bool refused = false;
    if (state == Qt::Checked) {
        // A login made here is kept as the page's log-in keeps one: the
        // order's item takes the user's special key with the stored
        // password when it goes into the cart.
        if (!hasCredentials() && loginDialog() == 1)
            saveSettings();
        // Asked again, because the dialog may have been cancelled or the login refused.
        if (hasCredentials()) {
            user = credentials()->userName;
        } else {
            refused = true;
            // Unchecks the box without running this reaction again.
            setUploadAfterOrderChecked(false);
            // Tells a service that did not answer apart from a login that failed, so the user gets
            // the matching message.
            if (loginUnanswered())
                tellNotAnswering();
            else
                ETRequesterController::instance()->information(tr("Hinweis"), tr("Kein einloggen möglich"));
        }
    }
    // The document keeps only the user; the password stays in the secret
    // store, from where the order's item takes the user's special key.
    if (ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel())
        model->setLocrServiceData(ETLocrServiceData(user, QString(), QString()));
    return !refused;
}

void ETLocrAPI::uploadPhotosToServiceStateChanged(int state)
{
    // The base class handles the change first, as applyUploadAfterOrder() may take the tick back
    // again.
    ETOnlineService::uploadPhotosToServiceStateChanged(state);
    applyUploadAfterOrder(state);
    // Connected once, at the first change of the box. Without the flag each further change would
    // add a connection, and documentOpened() would run several times per document.
    if (!m_followingDocuments) {
        m_followingDocuments = true;
        connect(ETPhotoFunController::instance(), &ETPhotoFunController::documentChanged, this,
                &ETLocrAPI::documentOpened);
    }
}

// Carries a ticked box over to a newly opened document. A document that already names a user keeps
// its data; otherwise the current login's user is entered.
void ETLocrAPI::documentOpened()
{
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    if (!model || !uploadPhotosToService())
        return;
    if (const ETLocrServiceData* data = model->locrServiceData(); data && !data->first().isEmpty())
        return;
    // The box stays true to what the order will do: without a login of
    // the run it goes off (the next tick asks for the login).
    if (!hasCredentials()) {
        setUploadAfterOrderChecked(false);
        return;
    }
    model->setLocrServiceData(ETLocrServiceData(credentials()->userName, QString(), QString()));
}

void ETLocrAPI::openUrlLogo(QUrl url)
{
    // A logged-in user is taken to the service's home page instead of the address passed in.
    if (hasCredentials())
        url = homepageUrl();
    ETOnlineService::openUrlLogo(url);
}
