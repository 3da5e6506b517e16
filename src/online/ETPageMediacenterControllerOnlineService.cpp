#include "ETPageMediacenterControllerOnlineService.h"

#include "ETMediacenterAPI.h"
#include "ETPageOnlineServicesTreeView.h"

#include <QStandardItem>
#include <QStandardItemModel>
#include <QUrl>

#include <algorithm>

ETPageMediacenterControllerOnlineService* ETPageMediacenterControllerOnlineService::instance()
{
    static ETPageMediacenterControllerOnlineService* controller = new ETPageMediacenterControllerOnlineService;
    return controller;
}

ETPageMediacenterControllerOnlineService::ETPageMediacenterControllerOnlineService()
    : ETPageControllerOnlineService(ETMediacenterAPI::instance(), "ETPageMediacenterControllerOnlineService")
{
}

ETPageMediacenterControllerOnlineService::~ETPageMediacenterControllerOnlineService() = default;

void ETPageMediacenterControllerOnlineService::currentIndexChanged(int index)
{
    if (!showsOwnPage(index) || !ETMediacenterAPI::hasCredentials())
        return;
    fillAlbumRecords(QList<ETMediacenterAlbum*>(), &ETMediacenterAlbum::name);
    QStandardItem* root = albumModel()->item(0);
    if (!root)
        return;
    // The listing held since the login may be a folder's by now (the page
    // shown again after browsing): the tree grows from the root's.
    const bool answered = askService([root] {
        const bool read = ETMediacenterAPI::instance()->readRootListing();
        ETMediacenterAPI::instance()->albumTree(root, ETMediacenterAPI::storeRootFolder());
        return read;
    });
    // The connector put the folders into the tree: the controller deletes
    // their records with it.
    QList<QStandardItem*> pending{root};
    while (!pending.isEmpty()) {
        QStandardItem* item = pending.takeFirst();
        for (int row = 0; row < item->rowCount(); ++row) {
            QStandardItem* child = item->child(row);
            keepAlbumRecord(child->data(AlbumRole));
            pending << child;
        }
    }
    if (treeView())
        treeView()->expand(root->index());
    if (!answered)
        tellNoAnswer();
}

void ETPageMediacenterControllerOnlineService::itemTreeModelTabActivated(const QModelIndex& index)
{
    if (!ETMediacenterAPI::credentials())
        return;
    clearPictures();
    m_photos.clear();
    ETMediacenterAlbum* album = albumAt<ETMediacenterAlbum>(index);
    if (changeLastActivated(index))
        pagingRef() = ETResultPaging();
    QList<ETMediacenterPhotoItem*> photos;
    const bool answered = askService([&] {
        ETMediacenterAPI* store = ETMediacenterAPI::instance();
        if (album) {
            // A copy: events run while the thumbnails arrive and the tree
            // may be refilled meanwhile.
            ETMediacenterAlbum folder = *album;
            store->photoList(photos, &folder, pagingRef(), true);
            return store->listingAnswered();
        }
        // "Alle Bilder": the files of every folder of the tree, a page at a
        // time (copies of the folders, for the same reason).
        return store->allPhotos(photos, treeFolders(), pagingRef());
    });
    if (!answered) {
        qDeleteAll(photos);
        tellNoAnswer();
        return;
    }
    for (ETMediacenterPhotoItem* photo : std::as_const(photos))
        m_photos.emplace_back(photo);
    // Files of several folders may share a name: under "Alle Bilder" the
    // folders go into the name too.
    const bool allFolders = !album;
    loadThumbnails(int(m_photos.size()), [this, allFolders](int i) {
        const ETMediacenterPhotoItem* photo = m_photos.at(size_t(i)).get();
        Thumbnail thumbnail;
        // The login goes only to the store's own origin (registered by the
        // connector); a thumbnail elsewhere is fetched without it.
        const QUrl thumbnailAddress = ETMediacenterAPI::storeAddress(photo->thumbnailUrl);
        if (!thumbnailAddress.isEmpty())
            thumbnail.address = thumbnailAddress.toString(QUrl::FullyEncoded);
        else if (QUrl(photo->thumbnailUrl).isValid() && QUrl(photo->thumbnailUrl).userInfo().isEmpty())
            thumbnail.address = photo->thumbnailUrl;
        QString name = photo->name;
        if (allFolders) {
            name = QUrl(photo->url).path(QUrl::FullyDecoded);
            while (name.startsWith(QLatin1Char('/')))
                name.remove(0, 1);
            name.replace(QLatin1Char('/'), QLatin1Char('_'));
        }
        thumbnail.fileName = QStringLiteral("Mediacenter_%1").arg(name);
        const QUrl fullSize = ETMediacenterAPI::storeAddress(ETMediacenterAPI::photoUrl(photo, 6));
        thumbnail.fullSize = [fullSize] { return fullSize; };
        return thumbnail;
    });
    // The store lists a folder at once: only "Alle Bilder" has pages. A
    // folder's pictures are its one page, counted like the pages of "Alle
    // Bilder" (the store gives no total of its own).
    enableNavigation(!album);
    if (album) {
        const int count = int(m_photos.size());
        pagingRef() = ETResultPaging();
        pagingRef().total = count;
        pagingRef().pageSize = std::max(count, 1);
    }
    updatePagingLabel(false);
}

QList<ETMediacenterAlbum> ETPageMediacenterControllerOnlineService::treeFolders() const
{
    QList<ETMediacenterAlbum> folders;
    QStandardItem* root = albumModel()->item(0);
    QList<QStandardItem*> pending;
    for (int row = 0; root && row < root->rowCount(); ++row)
        pending << root->child(row);
    // Depth first, in the tree's order.
    while (!pending.isEmpty()) {
        QStandardItem* item = pending.takeFirst();
        if (const ETMediacenterAlbum* folder = albumAt<ETMediacenterAlbum>(item->index()))
            folders << *folder;
        QList<QStandardItem*> children;
        for (int row = 0; row < item->rowCount(); ++row)
            children << item->child(row);
        pending = children + pending;
    }
    return folders;
}

QString ETPageMediacenterControllerOnlineService::uploadAlbumName(const QModelIndex& index) const
{
    const ETMediacenterAlbum* album = albumAt<ETMediacenterAlbum>(index);
    return album ? album->name : QString();
}
