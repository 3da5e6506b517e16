// libFuzzer target: bytes as an online service's reply. The input is parsed
// as the connectors parse replies (within the XML reader's limits) and handed
// to each connector's reply parser as a plain function; every entry a parser
// gives back must come from the reply, and a card's link must be a web
// address. As a media center listing it is walked for its folder tree, each
// folder request answered by a fixed listing that names a deeper folder, the
// root and a file: the walk must stay within its depth, ask no folder twice
// and enter nothing off the store.
// fuzz-library: zelkonline zelkcore
#include "ETFlickrAPI.h"
#include "ETGeonamesAPI.h"
#include "ETGeonamesItem.h"
#include "ETApplicationConfig.h"
#include "ETLocrAPI.h"
#include "ETMediacenterAPI.h"
#include "ETXMLFileReaders.h"
#include "fuzz_common.h"

#include <QFile>
#include <QSet>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zelkfuzz::startReplyReader(argc, argv);
    // The media center's store, so that the walk has an origin to stay on.
    QFile config(QDir(zelkfuzz::privateFolder()).filePath(QStringLiteral("resources/default.xml")));
    if (!config.open(QIODevice::WriteOnly)
        || config.write("<config><useQuandisService>true</useQuandisService>"
                        "<mediacenter store=\"https://store.invalid\"/></config>")
            < 0)
        std::abort();
    config.close();
    ETApplicationConfig::instance()->load();
    if (ETMediacenterAPI::storeRoot().isEmpty())
        std::abort();
    return 0;
}

namespace {

// The folders the walk asked for in this run.
QList<QUrl> onlineReplyFuzzAsked;

// Every folder answers: itself, a deeper folder, the root, an ancestor and
// a file.
QByteArray onlineReplyFuzzListing(const QUrl& address)
{
    onlineReplyFuzzAsked << address;
    const QByteArray path = address.path(QUrl::FullyEncoded).toUtf8();
    QByteArray body = "<d:multistatus xmlns:d=\"DAV:\">";
    for (const QByteArray& href : {path, path + "tiefer/", QByteArray("/"), path + "../", path + "bild.jpg"})
        body += "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop><thumbnailuri>t.jpg</thumbnailuri>"
                                                "</d:prop></d:propstat></d:response>";
    return body + "</d:multistatus>";
}

int onlineReplyFuzzDepth(const QStandardItem* item)
{
    int deepest = 0;
    for (int row = 0; row < item->rowCount(); ++row)
        deepest = std::max(deepest, 1 + onlineReplyFuzzDepth(item->child(row)));
    return deepest;
}

void onlineReplyFuzzDeleteAlbums(QStandardItem* item)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        onlineReplyFuzzDeleteAlbums(item->child(row));
        delete item->child(row)->data(33).value<ETMediacenterAlbum*>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = zelkfuzz::inputBytes(data, size);
    QDomDocument document;
    setXmlContentWithinLimits(document, bytes);

    // GeoNames: an entry per child element of "geonames", none without it.
    const QList<ETGeonamesRequestItem> entries = ETGeonamesAPI::parseReply(document);
    if (!entries.isEmpty() && !bytes.contains("geonames"))
        std::abort();
    for (const ETGeonamesRequestItem& entry : entries) {
        const QString link = ETGeonamesItem::linkableAddress(entry.wikipediaUrl);
        if (link.isEmpty())
            continue;
        const QString scheme = QUrl(link).scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            std::abort();
        // The link text goes into an attribute: escaped, no quotation mark
        // survives.
        if (link.toHtmlEscaped().contains(QLatin1Char('"')))
            std::abort();
    }

    // Flickr: photos of a page or a set, sizes, tags, sets, the upload's id.
    // A parser's entries come from elements of the reply.
    QList<ETFlickrPhoto*> photos;
    ETResultPaging paging;
    const QDomElement rsp = document.documentElement();
    ETFlickrAPI::parsePhotos(rsp.firstChildElement(QStringLiteral("photos")), photos, paging);
    ETFlickrPhotoSet set;
    ETFlickrAPI::parseSetPhotos(document, set, photos, paging);
    if (!photos.isEmpty() && !bytes.contains("photo"))
        std::abort();
    for (const ETFlickrPhoto* photo : std::as_const(photos)) {
        if (photo->originalformat.isEmpty() && !bytes.contains("photoset"))
            std::abort();
        for (int code : {2, 3, 6})
            ETFlickrAPI::photoFileUrl(*photo, code);
    }
    qDeleteAll(photos);
    ETFlickrPhoto photo;
    ETFlickrAPI::parseSizes(document, photo);
    ETFlickrAPI::parseInfo(document, photo);
    if ((!photo.sizes.isEmpty() && !bytes.contains("sizes")) || (photo.tags && !bytes.contains("tags")))
        std::abort();
    ETFlickrAPI::bestSourceUrl(photo);
    QList<ETFlickrPhotoSet*> sets;
    ETFlickrAPI::parsePhotoSets(document, sets);
    if (!sets.isEmpty() && !bytes.contains("photosets"))
        std::abort();
    qDeleteAll(sets);
    if (!ETFlickrAPI::parseUploadReply(document).isEmpty() && !bytes.contains("photoid"))
        std::abort();

    // locr: photos, albums, the user check, the upload and the special key.
    QList<ETLocrPhotoItem*> locrPhotos;
    ETResultPaging locrPaging;
    ETLocrAPI::parsePhotos(document, locrPhotos, locrPaging);
    if (!locrPhotos.isEmpty() && !bytes.contains("photo_list"))
        std::abort();
    for (const ETLocrPhotoItem* item : std::as_const(locrPhotos)) {
        for (int size = 0; size < 8; ++size)
            ETLocrAPI::photoUrl(item, size);
    }
    qDeleteAll(locrPhotos);
    QList<ETLocrAlbum*> albums;
    ETLocrAPI::parseAlbums(document, albums);
    if (!albums.isEmpty() && !bytes.contains("album_list"))
        std::abort();
    qDeleteAll(albums);
    if (ETLocrAPI::parseUserCheck(document) && !bytes.contains("user_list"))
        std::abort();
    QString photoId;
    ETUploadResult upload;
    ETLocrAPI::parseUpload(document, photoId, upload);
    if (!photoId.isEmpty() && !bytes.contains("post_photo"))
        std::abort();
    if (!ETLocrAPI::parseSpecialKey(document).isEmpty() && !bytes.contains("special_api_key"))
        std::abort();

    // The media center: the files of a listing, the tag search, the walk.
    QList<ETMediacenterPhotoItem*> files;
    ETMediacenterAPI::parsePhotos(document, files);
    if (!files.isEmpty() && !bytes.contains("d:multistatus"))
        std::abort();
    for (const ETMediacenterPhotoItem* file : std::as_const(files)) {
        if (file->name.contains(QLatin1Char('/')) || file->url.endsWith(QLatin1Char('/')))
            std::abort();
    }
    qDeleteAll(files);
    QString tagText;
    if (!ETMediacenterAPI::findTagText(document, QStringLiteral("thumbnailuri"), tagText).isEmpty()
        && !bytes.contains("thumbnailuri"))
        std::abort();
    ETMediacenterAPI* store = ETMediacenterAPI::instance();
    store->setCurrentListing(bytes);
    onlineReplyFuzzAsked.clear();
    ETMediacenterAPI::setListingSource(onlineReplyFuzzListing);
    QStandardItemModel tree;
    auto* root = new QStandardItem;
    tree.appendRow(root);
    store->albumTree(root, ETMediacenterAPI::storeRootFolder());
    ETMediacenterAPI::setListingSource(nullptr);
    if (onlineReplyFuzzDepth(root) > ETMediacenterAPI::MaximumDepth)
        std::abort();
    QSet<QString> asked;
    const QUrl origin = ETMediacenterAPI::storeRoot();
    for (const QUrl& address : std::as_const(onlineReplyFuzzAsked)) {
        if (address.host() != origin.host() || address.scheme() != origin.scheme() || address.path() == QLatin1String("/"))
            std::abort();
        asked.insert(address.path(QUrl::FullyDecoded));
    }
    if (asked.size() != onlineReplyFuzzAsked.size())
        std::abort();
    onlineReplyFuzzDeleteAlbums(root);
    return 0;
}
