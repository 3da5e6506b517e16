/*
 * Reads folder listings in WebDAV multistatus form from an online store and turns them into album
 * trees, photo records and download addresses. Folder and file addresses found in a listing pass
 * through storeAddress, which holds them to the configured store's origin, before they are
 * requested. The listing read last is kept as text in m_currentListing; the login check,
 * readRootListing, photoList and walk fill it, and walk takes its entries from it, so the right
 * listing must be in place before albumTree is called. The login lives in one shared account and
 * is passed on separately to the downloads.
 */
#include "ETMediacenterAPI.h"

#include "ETApplicationConfig.h"
#include "ETImageMediacenterControllerImageListModel.h"
#include "ETLocrAPI.h"
#include "ETMediacenterImageListView.h"
#include "ETOnlineAccount.h"
#include "ETOnlineRecordTable.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDialogController.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardItem>
#include <QStringList>
#include <QUrlQuery>
#include <QtDebug>

#include <memory>
#include <utility>
#include <vector>

namespace {

const QString mediacenterSettingsGroup = QStringLiteral("MediacenterService");

// The stored login and the login of the run.
ETOnlineAccount& mediacenterAccount()
{
    static ETOnlineAccount account(mediacenterSettingsGroup, &ETMediacenterAPI::passwordSecretName,
                                   [] { return std::make_unique<ETMediacenterCredentials>(); });
    return account;
}

// The file records of the run by the reference their pictures carry.
ETOnlineRecordTable<ETMediacenterPhotoItem>& mediacenterPhotoTable()
{
    return ETOnlineRecordTable<ETMediacenterPhotoItem>::ofRun();
}

// A configured https address of the "mediacenter" element; empty otherwise.
QUrl mediacenterConfiguredUrl(const char* attribute)
{
    const QString text = ETApplicationConfig::instance()
                             ->getAttribute(QStringLiteral("mediacenter"), QLatin1String(attribute))
                             .trimmed();
    const QUrl url(text, QUrl::StrictMode);
    // Requests to the store carry the login, so an address that is not https, has no host or
    // contains a user name counts as not configured.
    if (!url.isValid() || url.host().isEmpty() || url.scheme().toLower() != QLatin1String("https")
        || !url.userInfo().isEmpty())
        return QUrl();
    return url.adjusted(QUrl::StripTrailingSlash | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QUrl mediacenterPage(const char* attribute, const QString& path)
{
    QUrl url = mediacenterConfiguredUrl(attribute);
    if (url.isEmpty())
        return QUrl();
    url.setPath(url.path() + path);
    return url;
}

// The listing as the connector keeps it.
QByteArray mediacenterListingText(const QDomDocument& document)
{
    return document.toByteArray(1);
}

// Whether the address lies on the origin (scheme, host, port).
bool mediacenterSameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

// The key by which the walk knows a folder it has read.
QString mediacenterFolderKey(const QUrl& folder)
{
    // Decoding makes /a%20b/ and its spelling with a plain space the same folder. Scheme and host
    // can be left out because storeAddress admits a single origin.
    return folder.path(QUrl::FullyDecoded);
}

// Holds the replacement for network listings; while it is empty, fetchListing asks the store
// itself.
ETMediacenterAPI::ListingSource& mediacenterListingSource()
{
    static ETMediacenterAPI::ListingSource source;
    return source;
}

} // namespace

// The base class gets the same account object that the static credentials() reads, so both work on
// one login.
ETMediacenterAPI::ETMediacenterAPI()
    : ETOnlinePhotoService(
          new ETImageMediacenterControllerImageListModel(ETImageListModelDraggable | ETImageListModelFlag8),
          &mediacenterAccount(),
          {.iconFile = QStringLiteral("icons/shared/icon_Mediacenter.png"),
           .searchFolder = QStringLiteral("quandisSearch"),
           .searchKinds = ETSearchParameters::KindKeyword | ETSearchParameters::KindPosition,
           .resultListDrivesButtons = true})
{
}

ETMediacenterAPI* ETMediacenterAPI::instance()
{
    // The initialisation runs once even when several threads ask at the same time, and the object
    // is not destroyed automatically at exit.
    static ETMediacenterAPI* service = new ETMediacenterAPI;
    return service;
}

ETMediacenterAPI::~ETMediacenterAPI()
{
    // Inside a destructor this call reaches this class's own logout, so the login held for
    // downloads is updated as well.
    logout(false);
    mediacenterPhotoTable().clear();
}

// Answers the source that was set before, so a caller can put it back afterwards; setting an empty
// source returns to the network.
ETMediacenterAPI::ListingSource ETMediacenterAPI::setListingSource(ListingSource source)
{
    return std::exchange(mediacenterListingSource(), std::move(source));
}

QString ETMediacenterAPI::passwordSecretName(const QString& user)
{
    return QStringLiteral("MediacenterPassword/") + user;
}

QUrl ETMediacenterAPI::storeRoot()
{
    const QUrl url = mediacenterConfiguredUrl("store");
    return url.isEmpty() ? QUrl() : url.adjusted(QUrl::RemovePath);
}

QString ETMediacenterAPI::storeRootFolder()
{
    const QUrl root = storeRoot();
    return root.isEmpty() ? QString() : root.toString(QUrl::FullyEncoded) + QLatin1Char('/');
}

QUrl ETMediacenterAPI::storeAddress(const QString& href)
{
    const QUrl root = storeRoot();
    if (root.isEmpty() || href.isEmpty())
        return QUrl();
    QUrl base = root;
    // The base needs a path to resolve against: with the slash, the href a/1.jpg becomes /a/1.jpg.
    base.setPath(QStringLiteral("/"));
    const QUrl relative = QUrl::fromEncoded(href.trimmed().toUtf8(), QUrl::StrictMode);
    if (!relative.isValid())
        return QUrl();
    const QUrl resolved = base.resolved(relative).adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment);
    // The origin is compared after resolving because a href such as //other/x looks relative and
    // still leads to another host.
    if (!resolved.isValid() || !resolved.userInfo().isEmpty() || !mediacenterSameOrigin(resolved, root))
        return QUrl();
    return resolved;
}

QUrl ETMediacenterAPI::signUpUrl()
{
    return mediacenterPage("web", QStringLiteral("/service/redir/fotoservice_mc_anmeldung.htm"));
}

QUrl ETMediacenterAPI::customerCentreUrl()
{
    return mediacenterPage("web", QStringLiteral("/service/kundencenter/index_208_book_mediencenter.html"));
}

QUrl ETMediacenterAPI::welcomeUrl()
{
    return mediacenterPage("portal", QStringLiteral("/Uebersicht/Willkommen.html"));
}

const ETMediacenterCredentials* ETMediacenterAPI::credentials()
{
    // The cast relies on the factory given to mediacenterAccount, which makes this very type; a
    // null login stays null.
    return static_cast<const ETMediacenterCredentials*>(mediacenterAccount().credentials());
}

bool ETMediacenterAPI::hasCredentials()
{
    return mediacenterAccount().hasCredentials();
}

// Brings the login used for downloads in line with the account: name and password when there is a
// login, empty strings when there is none. It must run after the account has changed; without a
// configured store it does nothing.
void ETMediacenterAPI::updateDownloadLogin()
{
    const QUrl root = storeRoot();
    if (root.isEmpty())
        return;
    if (hasCredentials())
        setOriginLogin(root, credentials()->userName, credentials()->password());
    else
        setOriginLogin(root, QString(), QString());
}

void ETMediacenterAPI::loadSettings()
{
    // The base class runs first so that updateDownloadLogin sees the account as it is after
    // loading.
    ETOnlinePhotoService::loadSettings();
    updateDownloadLogin();
}

bool ETMediacenterAPI::logout(bool clear)
{
    // The account has to be changed before updateDownloadLogin looks at it; the other way round
    // the downloads would keep the old login.
    ETOnlinePhotoService::logout(clear);
    updateDownloadLogin();
    return true;
}

// Gets one folder listing from the installed source or, without one, from the network with the
// given login. Null means that no document came, which includes an empty address.
// m_listingAnswered is cleared first, so each early return leaves it false.
std::unique_ptr<QDomDocument> ETMediacenterAPI::fetchListing(const QUrl& address, const QString& user,
                                                             const QString& password)
{
    m_listingAnswered = false;
    if (address.isEmpty())
        return nullptr;
    std::unique_ptr<QDomDocument> document;
    if (const ListingSource& source = mediacenterListingSource()) {
        const QByteArray body = source(address);
        setLastRequestUnanswered(body.isNull());
        // A null body stands for no answer; an empty body that is not null is an answer and goes
        // on to the parser.
        if (body.isNull())
            return nullptr;
        document = std::make_unique<QDomDocument>();
        setXmlContentWithinLimits(*document, body);
    } else {
        document = getWithLogin(address.toString(QUrl::FullyEncoded), user, password);
    }
    m_listingAnswered = document != nullptr;
    return document;
}

QString ETMediacenterAPI::loginPrompt() const
{
    return tr("Geben Sie die Mediacenter Benutzerdaten ein.");
}

QUrl ETMediacenterAPI::loginLink() const
{
    return customerCentreUrl();
}

// Checks a typed login by reading the store's root folder with it; a reply document counts as
// acceptance. The reply is kept as the current listing, so readRootListing can use it without a
// second request.
bool ETMediacenterAPI::acceptLogin(ETOnlineCredentials& login)
{
    // The window that says the login is being checked is the caller's.
    QUrl root = storeRoot();
    // An empty root must stay empty: fetchListing then answers null and the login is refused when
    // no store is configured.
    if (!root.isEmpty())
        root.setPath(QStringLiteral("/"));
    const std::unique_ptr<QDomDocument> reply = fetchListing(root, login.userName, login.password());
    if (!reply) {
        // The typed login stays for the next try; the downloads get it only
        // once the store accepted it.
        setOriginLogin(storeRoot(), QString(), QString());
        return false;
    }
    m_currentListing = mediacenterListingText(*reply);
    // The login the store accepted (it counts as logged in once the check
    // has ended).
    if (const QUrl store = storeRoot(); !store.isEmpty())
        setOriginLogin(store, login.userName, login.password());
    return true;
}

// Collects the d:href text of the entries below the multistatus root in the order of the reply.
// readRootListing depends on that order, since it takes the first entry for the listed folder
// itself. A document with another root element gives an empty list.
QStringList ETMediacenterAPI::entryHrefs(const QDomDocument& listing)
{
    QStringList hrefs;
    const QDomElement root = listing.documentElement();
    if (root.tagName() != QLatin1String("d:multistatus"))
        return hrefs;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement href = node.firstChildElement(QStringLiteral("d:href"));
        if (!href.isNull())
            hrefs << href.text();
    }
    return hrefs;
}

// A folder's href ends in a slash, so the name is the second part from the end: /a/Urlaub/ splits
// into an empty part, a, Urlaub and an empty part, which gives Urlaub. The empty parts must be
// kept for this count to work. Text without a slash gives an empty name.
QString ETMediacenterAPI::folderName(const QString& href)
{
    const QString decoded = QUrl::fromEncoded(href.toUtf8()).toString();
    const QStringList parts = decoded.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    return parts.size() < 2 ? QString() : parts.at(parts.size() - 2);
}

// Makes sure that m_currentListing holds the root folder's listing, as a walk from the root
// expects. The text already held is reused when its first entry is the root; otherwise the root is
// fetched with the current login. When false comes back, the listing held before is still in
// place.
bool ETMediacenterAPI::readRootListing()
{
    // A listing names its own folder first: the root's is kept as it is.
    const QUrl root = storeAddress(storeRootFolder());
    if (!m_currentListing.isEmpty() && !root.isEmpty()) {
        QDomDocument held;
        setXmlContentWithinLimits(held, m_currentListing);
        const QStringList hrefs = entryHrefs(held);
        // After a tree walk the held listing may begin with /a/, whose key differs from the
        // root's, so the root is read again.
        if (!hrefs.isEmpty() && !storeAddress(hrefs.first()).isEmpty()
            && mediacenterFolderKey(storeAddress(hrefs.first())) == mediacenterFolderKey(root))
            return true;
    }
    const ETMediacenterCredentials* login = credentials();
    const std::unique_ptr<QDomDocument> reply = fetchListing(
        root, login ? login->userName : QString(), login ? login->password() : QString());
    if (!reply)
        return false;
    const QByteArray listing = mediacenterListingText(*reply);
    if (listing.isEmpty())
        return false;
    m_currentListing = listing;
    return true;
}

// Hangs the folders below the given one under the parent item. The listing of that folder must
// already be in m_currentListing, as nothing here fetches it. The start folder counts as visited
// from the outset.
bool ETMediacenterAPI::albumTree(QStandardItem* parent, const QString& folder)
{
    QSet<QString> visited;
    QUrl start = storeAddress(folder);
    if (!start.isEmpty())
        visited.insert(mediacenterFolderKey(start));
    return walk(parent, start, 0, visited);
}

// Takes the subfolders named in m_currentListing, fetches the listing of each, adds an item with
// its file count and then descends into it. Depth starts at 0 and folders are entered only below
// MaximumDepth, so the tree has at most that many levels. The result tells whether the current
// listing named an entry of either kind, file or folder; the results of the inner walks are not
// used.
bool ETMediacenterAPI::walk(QStandardItem* parent, const QUrl& folder, int depth, QSet<QString>& visited)
{
    if (m_currentListing.isEmpty())
        return false;
    QDomDocument listing;
    setXmlContentWithinLimits(listing, m_currentListing);
    // The hrefs are copied out before the loop because the fetches and inner walks below overwrite
    // m_currentListing.
    const QStringList hrefs = entryHrefs(listing);
    const QString folderPath = folder.path(QUrl::FullyDecoded);
    const QIcon icon(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/shared/folder_closed.PNG")));
    const ETMediacenterCredentials* login = credentials();
    const QString user = login ? login->userName : QString();
    const QString password = login ? login->password() : QString();
    for (const QString& href : hrefs) {
        if (!href.endsWith(QLatin1Char('/')))
            continue;
        const QUrl address = storeAddress(href);
        // Only strict descendants of this folder on the store are entered:
        // the root, an ancestor, the folder itself, another host or a folder
        // already read add nothing.
        if (address.isEmpty() || folder.isEmpty() || depth >= MaximumDepth)
            continue;
        const QString path = address.path(QUrl::FullyDecoded);
        // With the folder /a/, the entry /a/b/ passes, /a/ itself fails on its length and /ab/
        // fails on the prefix.
        if (!path.endsWith(QLatin1Char('/')) || path.size() <= folderPath.size() || !path.startsWith(folderPath))
            continue;
        const QString key = mediacenterFolderKey(address);
        if (visited.contains(key))
            continue;
        // Marked before the fetch, so a folder that does not answer, or that turns up again in a
        // deeper listing, is not asked twice.
        visited.insert(key);

        auto* album = new ETMediacenterAlbum;
        album->name = folderName(href);
        album->user_url = href;
        int count = 0;
        const std::unique_ptr<QDomDocument> reply = fetchListing(address, user, password);
        if (reply) {
            // The inner walk reads its entries from this text, so it must be replaced before the
            // descent.
            m_currentListing = mediacenterListingText(*reply);
            // Files are the entries without a trailing slash. A listing of /b/, /b/1.jpg and /b/c/
            // therefore counts 1.
            for (const QString& entry : entryHrefs(*reply)) {
                if (!entry.endsWith(QLatin1Char('/')))
                    ++count;
            }
        }
        album->photos_count = QString::number(count);
        auto* item = new QStandardItem(icon, album->name);
        item->setEditable(false);
        // The data is the bare pointer, so whoever reads it from the item gets this same record
        // and not a copy.
        item->setData(QVariant::fromValue(album), 33);
        parent->appendRow(item);
        // A folder without an answer shows empty: the listing read last
        // belongs to another folder.
        if (reply)
            walk(item, address, depth + 1, visited);
    }
    return !hrefs.isEmpty();
}

// Appends a new record, owned by the caller, for each entry that has an href without a trailing
// slash and a d:propstat. Folders and incomplete entries are skipped, and a document with another
// root element adds nothing.
void ETMediacenterAPI::parsePhotos(const QDomDocument& listing, QList<ETMediacenterPhotoItem*>& out)
{
    const QDomElement root = listing.documentElement();
    if (root.tagName() != QLatin1String("d:multistatus"))
        return;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement href = node.firstChildElement(QStringLiteral("d:href"));
        if (href.isNull())
            continue;
        const QString text = href.text();
        if (text.endsWith(QLatin1Char('/')))
            continue;
        const QDomElement propstat = node.firstChildElement(QStringLiteral("d:propstat"));
        if (propstat.isNull())
            continue;
        auto* item = new ETMediacenterPhotoItem;
        item->name = text.section(QLatin1Char('/'), -1);
        item->caption = item->name;
        item->url = text;
        item->ext = item->name.right(3);
        // The thumbnail element may sit at any depth below d:propstat; when it is absent the field
        // ends up empty.
        findTagText(propstat, QStringLiteral("thumbnailuri"), item->thumbnailUrl);
        out << item;
    }
}

// Reads one album's folder from the store and appends all its files at once; the paging is not
// applied. The reply also replaces the current listing, so a later walk from the root needs
// readRootListing first. True means that at least one file was added: an empty folder answers
// false just like a failed request.
bool ETMediacenterAPI::photoList(QList<ETMediacenterPhotoItem*>& out, ETMediacenterAlbum* album, ETResultPaging& paging,
                                 bool own)
{
    Q_UNUSED(paging);
    Q_UNUSED(own);
    if (!album)
        return false;
    const QUrl address = storeAddress(album->user_url);
    if (address.isEmpty())
        return false;
    const ETMediacenterCredentials* login = credentials();
    const std::unique_ptr<QDomDocument> reply =
        fetchListing(address, login ? login->userName : QString(), login ? login->password() : QString());
    if (!reply)
        return false;
    m_currentListing = mediacenterListingText(*reply);
    if (m_currentListing.isEmpty())
        return false;
    const qsizetype before = out.size();
    ETProgressDialogController progress;
    // This counts all child nodes of the reply, folders included, so it can exceed the number of
    // photos. Parsing is one step, and the bar goes straight to the full count.
    const int entries = int(reply->documentElement().childNodes().size());
    progress.start(tr("Bilder laden"), entries);
    parsePhotos(*reply, out);
    progress.increaseProgress(entries);
    progress.finish(0);
    return out.size() > before;
}

// Merges the files of the root and the given folders into one list without duplicates, stores its
// size as the total and appends just the requested page to the output. The caller owns the
// appended records. Folders that do not answer are passed over; true means that at least one
// answered, even if no file was found. The current listing is left alone.
bool ETMediacenterAPI::allPhotos(QList<ETMediacenterPhotoItem*>& out, const QList<ETMediacenterAlbum>& folders,
                                 ETResultPaging& paging)
{
    const ETMediacenterCredentials* login = credentials();
    const QString user = login ? login->userName : QString();
    const QString password = login ? login->password() : QString();
    QStringList addresses{storeRootFolder()};
    for (const ETMediacenterAlbum& folder : folders)
        addresses << folder.user_url;
    std::vector<std::unique_ptr<ETMediacenterPhotoItem>> files;
    QSet<QString> seen;
    QSet<QString> read;
    bool answered = false;
    ETProgressDialogController progress;
    progress.start(tr("Bilder laden"), int(addresses.size()));
    for (const QString& href : std::as_const(addresses)) {
        progress.increaseProgress(1);
        const QUrl address = storeAddress(href);
        // The root may also be among the given folders, and one folder can be spelled in two ways;
        // the key reduces these to one request.
        if (address.isEmpty() || read.contains(mediacenterFolderKey(address)))
            continue;
        read.insert(mediacenterFolderKey(address));
        const std::unique_ptr<QDomDocument> reply = fetchListing(address, user, password);
        if (!reply)
            continue;
        answered = true;
        QList<ETMediacenterPhotoItem*> listed;
        parsePhotos(*reply, listed);
        for (ETMediacenterPhotoItem* item : std::as_const(listed)) {
            // parsePhotos hands over bare pointers, so ownership is taken at once; a duplicate is
            // then deleted by the continue below.
            std::unique_ptr<ETMediacenterPhotoItem> owned(item);
            const QUrl file = storeAddress(item->url);
            const QString key = file.isEmpty() ? item->url : file.toString();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            files.push_back(std::move(owned));
        }
    }
    progress.finish(0);
    paging.total = int(files.size());
    // Pages count from 0: page 2 with a page size of 20 covers the indexes 40 to 59. The cast
    // widens the number before the multiplication.
    const qsizetype first = qsizetype(paging.page) * paging.pageSize;
    // A page past the end adds nothing, and a negative page fails the first test at once. Released
    // records pass to the output list; the others are deleted with the vector on return.
    for (qsizetype i = first; i >= 0 && i < first + paging.pageSize && i < qsizetype(files.size()); ++i)
        out << files.at(size_t(i)).release();
    return answered;
}

// The href as listed serves for each size. It may still be relative, so selectedDownload resolves
// it through storeAddress.
QString ETMediacenterAPI::photoUrl(const ETMediacenterPhotoItem* item, int size)
{
    Q_UNUSED(size);
    return item ? item->url : QString();
}

// Searches depth first in document order and answers the text both as the result and in the
// output, which is emptied when nothing is found. A direct child with the tag ends the search even
// when its text is empty; a deeper match with empty text counts as not found, and the search goes
// on.
QString ETMediacenterAPI::findTagText(const QDomNode& node, const QString& tag, QString& out)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.toElement().tagName() == tag) {
            out = child.toElement().text();
            return out;
        }
        QString inner;
        if (!findTagText(child, tag, inner).isEmpty()) {
            out = inner;
            return out;
        }
    }
    out.clear();
    return QString();
}

// Posts the file to the store's root with caption, description and album name in the query.
// Without a configured store no request is made and the outcome is the same message as for a
// missing reply. The reply is read by the locr connector's parser, which fills the photo id and
// the result.
ETUploadResult ETMediacenterAPI::uploadPhoto(QString& photoId, const QString& file, const QString& albumName)
{
    ETUploadResult result;
    QUrl url = storeRoot();
    std::unique_ptr<QDomDocument> reply;
    if (!url.isEmpty()) {
        url.setPath(QStringLiteral("/"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("caption"), QStringLiteral("my Mediacenter picture"));
        query.addQueryItem(QStringLiteral("description"), QStringLiteral("my upload description"));
        // The test is for null, so an album name that is empty but not null is still sent.
        if (!albumName.isNull())
            query.addQueryItem(QStringLiteral("add_to_album_name"), albumName);
        url.setQuery(query);
        const ETMediacenterCredentials* login = credentials();
        reply = postMultipart(url, qMakePair(QStringLiteral("file"), file), login ? login->userName : QString(),
                              login ? login->password() : QString());
    }
    if (!reply) {
        result.message = QStringLiteral("Error Mediacenter uploadPhoto invalid Doc");
        qWarning() << "Error Mediacenter uploadPhoto invalid Doc";
    } else {
        ETLocrAPI::parseUpload(*reply, photoId, result);
    }
    // This comes after parsing and has the last word: without a photo id the result is not ok,
    // whatever the reply said.
    if (photoId.isEmpty())
        result.ok = 0;
    return result;
}

qint64 ETMediacenterAPI::keepPhoto(ETMediacenterPhotoItem* item)
{
    return mediacenterPhotoTable().keep(item);
}

ETMediacenterPhotoItem* ETMediacenterAPI::photoForReference(qint64 reference)
{
    return mediacenterPhotoTable().find(reference);
}

ETMediacenterImageListView* ETMediacenterAPI::resultView() const
{
    // The cast holds because makeResultView creates this type.
    return static_cast<ETMediacenterImageListView*>(resultListView());
}

ETImageMediacenterControllerImageListModel* ETMediacenterAPI::model() const
{
    // The constructor gives the base class a model of this type, which is what the cast relies on.
    return static_cast<ETImageMediacenterControllerImageListModel*>(resultModel());
}

QString ETMediacenterAPI::downloadFileFor(const QString& folder, const ETMediacenterPhotoItem& item)
{
    return uniqueDownloadFile(folder, QStringLiteral("Mediacenter_%1.%2").arg(item.name, item.ext));
}

bool ETMediacenterAPI::isAvailable()
{
    return false;
}

// Applies the page move and answers null: no background job is made for a search here, and the
// search parameters are not read.
ETBackgroundJob* ETMediacenterAPI::createSearchJob(Navigate navigate, const ETSearchParameters&)
{
    applyNavigation(navigate);
    return nullptr;
}

ETImageListView* ETMediacenterAPI::makeResultView(QWidget* parent)
{
    return new ETMediacenterImageListView(parent, 10);
}

// Finds the record through the picture's reference and pairs its resolved address with a file name
// not yet used in the folder. A picture without a record, or with an address outside the store,
// gives an empty download.
ETOnlineService::Download ETMediacenterAPI::selectedDownload(ETImage* image, const QString& folder) const
{
    const ETMediacenterPhotoItem* item = photoForReference(recordReference(image));
    if (!item)
        return Download();
    const QUrl address = storeAddress(photoUrl(item, 6));
    return address.isEmpty() ? Download() : Download{address.toString(QUrl::FullyEncoded), downloadFileFor(folder, *item)};
}

void ETMediacenterAPI::uploadPhotosToServiceStateChanged(int state)
{
    ETOnlineService::uploadPhotosToServiceStateChanged(state);
    // The service offers no upload after the order: a checked state only
    // asks for the login.
    if (state == Qt::Checked && !hasCredentials())
        loginDialog();
}

QString ETMediacenterAPI::name() const
{
    return tr("der Morvel (Mediencenter)");
}

QString ETMediacenterAPI::disclaimer() const
{
    return tr("Dieses Produkt benutzt ein Mediencenter.");
}

// The text is empty when no portal address is configured.
QString ETMediacenterAPI::licenseUrl() const
{
    return tr("%1").arg(welcomeUrl().toString());
}

QString ETMediacenterAPI::description() const
{
    return tr("Laden Sie Fotos aus dem Morvel Mediencenter - Ihrem persönlichen Online-Speicher.");
}

// The sign-up page serves as the homepage; the address is empty when no web address is configured.
QUrl ETMediacenterAPI::homepageUrl() const
{
    return signUpUrl();
}
