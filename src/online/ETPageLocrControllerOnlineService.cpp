#include "ETPageLocrControllerOnlineService.h"

#include "ETImage.h"
#include "ETLocrAPI.h"
#include "ETOnlineServicePicturesImageListView.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETRequesterController.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QStringList>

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

bool ETPageLocrControllerOnlineService::isLoggedIn() const
{
    return ETLocrAPI::hasCredentials();
}

QString ETPageLocrControllerOnlineService::loggedInUser() const
{
    const ETLocrCredentials* login = ETLocrAPI::credentials();
    return login ? login->userName : QString();
}

int ETPageLocrControllerOnlineService::runLogin()
{
    return ETLocrAPI::instance()->loginDialog();
}

ETImageListView* ETPageLocrControllerOnlineService::createPicturesView(QWidget* parent)
{
    auto* view = new ETOnlineServicePicturesImageListView(this, parent);
    registerPicturesView(view);
    return view;
}

bool ETPageLocrControllerOnlineService::login(bool logIn)
{
    return ETLocrAPI::instance()->login(logIn);
}

void ETPageLocrControllerOnlineService::loadSettings()
{
    ETLocrAPI::instance()->loadSettings();
}

void ETPageLocrControllerOnlineService::treeDragEnter(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void ETPageLocrControllerOnlineService::treeDragMove(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void ETPageLocrControllerOnlineService::currentIndexChanged(int index)
{
    if (!isOwnIndex(index) || !ETLocrAPI::hasCredentials())
        return;
    QList<ETLocrAlbum*> albums;
    ETLocrAPI::instance()->albumList(albums);
    QList<QPair<QString, QVariant>> items;
    for (ETLocrAlbum* album : std::as_const(albums))
        items.append({album->name, QVariant::fromValue(album)});
    fillAlbums(QVariant::fromValue(static_cast<ETLocrAlbum*>(nullptr)), items,
               [](const QVariant& record) { delete record.value<ETLocrAlbum*>(); });
}

void ETPageLocrControllerOnlineService::itemTreeModelTabActivated(const QModelIndex& index)
{
    if (!ETLocrAPI::credentials())
        return;
    clearPictures();
    m_photos.clear();
    const ETLocrAlbum* album = albumAt<ETLocrAlbum>(index);
    if (changeLastActivated(index))
        pagingRef() = ETResultPaging();
    // The id as a copy: events run while the thumbnails arrive.
    const QString albumId = album ? album->id : QString();
    QList<ETLocrPhotoItem*> photos;
    ETLocrAPI::instance()->request(photos, album ? &albumId : nullptr, pagingRef(), true);
    for (ETLocrPhotoItem* photo : std::as_const(photos))
        m_photos.emplace_back(photo);
    loadThumbnails(int(m_photos.size()), [this](int i) {
        const ETLocrPhotoItem* photo = m_photos.at(size_t(i)).get();
        Thumbnail thumbnail;
        thumbnail.address = ETLocrAPI::photoUrl(photo, 2);
        thumbnail.fileName = QStringLiteral("locr_%1.%2").arg(photo->name, photo->ext);
        const QUrl fullSize(ETLocrAPI::photoUrl(photo, 6));
        thumbnail.fullSize = [fullSize] { return fullSize; };
        return thumbnail;
    });
    enableNavigation(true);
    updatePagingLabel(false);
}

QString ETPageLocrControllerOnlineService::uploadFailureText(const QString& message, const QString& fileName)
{
    return message.isEmpty() ? tr("Das Bild %1 konnte nicht hinzugefügt werden!").arg(fileName) : message;
}

void ETPageLocrControllerOnlineService::upload(const ETImageList& images, const ETLocrAlbum* album)
{
    // The name as a copy: the tree may be refilled while the pictures go.
    const QString albumName = album ? album->name : QString();
    QStringList messages;
    uploadEach(images, [&](ETImage* image) {
        QString photoId;
        const ETUploadResult result =
            ETLocrAPI::instance()->uploadPhoto(photoId, image->fileInfo().absoluteFilePath(), albumName);
        if (!result.ok)
            messages << uploadFailureText(result.message, image->fileInfo().fileName());
    });
    if (!messages.isEmpty())
        ETRequesterController::instance()->information(tr("Fehler beim hochladen"),
                                                       messages.join(QLatin1Char('\n')));
}

void ETPageLocrControllerOnlineService::dropOnTreeItem(QDropEvent* event, const ETImageList& images,
                                                       const QModelIndex& index)
{
    Q_UNUSED(event);
    upload(images, albumAt<ETLocrAlbum>(index));
}

void ETPageLocrControllerOnlineService::dropOnPicturesView(const ETImageList& images)
{
    upload(images, treeView() ? albumAt<ETLocrAlbum>(treeView()->currentIndex()) : nullptr);
}
