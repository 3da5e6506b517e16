// libFuzzer target: bytes as an online service's reply. The input is parsed
// as the connectors parse replies (within the XML reader's limits) and handed
// to each connector's reply parser as a plain function; every entry a parser
// gives back must come from the reply, and a card's link must be a web
// address.
// fuzz-library: zelkcore
#include "ETFlickrAPI.h"
#include "ETGeonamesAPI.h"
#include "ETGeonamesItem.h"
#include "ETLocrAPI.h"
#include "ETXMLFileReaders.h"
#include "fuzz_common.h"

#include <QUrl>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return zelkfuzz::startReplyReader(argc, argv);
}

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
    return 0;
}
