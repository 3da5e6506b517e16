/*
 * Shows the user's locr albums in the tree and one page of pictures for the activated item. The
 * paging shared with the base class carries the page from one activation to the next: it goes into
 * the request and is reset when a different item is activated. The fetched records live in
 * m_photos while their thumbnails load.
 */
#include "ETPageLocrControllerOnlineService.h"

#include "ETLocrAPI.h"

ETPageLocrControllerOnlineService* ETPageLocrControllerOnlineService::instance()
{
    static ETPageLocrControllerOnlineService* controller = new ETPageLocrControllerOnlineService;
    return controller;
}

ETPageLocrControllerOnlineService::ETPageLocrControllerOnlineService()
    : ETPageControllerOnlineService(ETLocrAPI::instance(), "ETPageLocrControllerOnlineService")
{
}

ETPageLocrControllerOnlineService::~ETPageLocrControllerOnlineService() = default;

void ETPageLocrControllerOnlineService::currentIndexChanged(int index)
{
    if (!showsOwnPage(index) || !ETLocrAPI::hasCredentials())
        return;
    QList<ETLocrAlbum*> albums;
    const bool answered = askService([&albums] { return ETLocrAPI::instance()->albumList(albums); });
    // Done even without an answer, so albums of an earlier login do not stay in the tree.
    fillAlbumRecords(albums, &ETLocrAlbum::name);
    if (!answered)
        tellNoAnswer();
}

void ETPageLocrControllerOnlineService::itemTreeModelTabActivated(const QModelIndex& index)
{
    if (!ETLocrAPI::credentials())
        return;
    clearPictures();
    m_photos.clear();
    const ETLocrAlbum* album = albumAt<ETLocrAlbum>(index);
    // Must come before the request, which reads the page from this paging. The call also remembers
    // the item, so the paging buttons, which activate the same item again, keep their page.
    if (changeLastActivated(index))
        pagingRef() = ETResultPaging();
    // The id as a copy: events run while the thumbnails arrive.
    const QString albumId = album ? album->id : QString();
    QList<ETLocrPhotoItem*> photos;
    // A null id asks for the pictures of "Alle Bilder"; album is just tested here, and the id
    // comes from the copy.
    const bool answered = askService(
        [&] { return ETLocrAPI::instance()->request(photos, album ? &albumId : nullptr, pagingRef(), true); });
    if (!answered) {
        tellNoAnswer();
        return;
    }
    for (ETLocrPhotoItem* photo : std::as_const(photos))
        m_photos.emplace_back(photo);
    loadThumbnails(int(m_photos.size()), [this](int i) {
        const ETLocrPhotoItem* photo = m_photos.at(size_t(i)).get();
        Thumbnail thumbnail;
        thumbnail.address = ETLocrAPI::photoUrl(photo, 2);
        thumbnail.fileName = QStringLiteral("locr_%1.%2").arg(photo->name, photo->ext);
        // Worked out now and captured by value, so the inner lambda does not depend on the photo
        // record.
        const QUrl fullSize(ETLocrAPI::photoUrl(photo, 6));
        thumbnail.fullSize = [fullSize] { return fullSize; };
        return thumbnail;
    });
    enableNavigation(true);
    updatePagingLabel(false);
}

QString ETPageLocrControllerOnlineService::uploadAlbumName(const QModelIndex& index) const
{
    const ETLocrAlbum* album = albumAt<ETLocrAlbum>(index);
    return album ? album->name : QString();
}
