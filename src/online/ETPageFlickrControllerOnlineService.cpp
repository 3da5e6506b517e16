/*
 * Fills the tree with the user's Flickr photo sets and shows the thumbnails of the item activated
 * in it. Activating an item empties the view, fetches photo records into m_photos and then
 * downloads the thumbnails described by those records. A set is fetched with its own call and
 * shown without paging, while an item without a record searches the user's own photos at the page
 * held in the shared paging. Both ways need a login and stop early when the service does not
 * answer.
 */
#include "ETPageFlickrControllerOnlineService.h"

#include "ETFlickrAPI.h"
#include "ETImage.h"
#include "ETImageListView.h"
#include "ETRequesterController.h"

#include <QDomElement>
#include <QFileInfo>
#include <QUrl>

ETPageFlickrControllerOnlineService* ETPageFlickrControllerOnlineService::instance()
{
    // Made at the first call; no static destructor deletes it at exit, so the pointer stays usable
    // while the program shuts down.
    static ETPageFlickrControllerOnlineService* controller = new ETPageFlickrControllerOnlineService;
    return controller;
}

ETPageFlickrControllerOnlineService::ETPageFlickrControllerOnlineService()
    : ETPageControllerOnlineService(ETFlickrAPI::instance(), "ETPageFlickrControllerOnlineService")
{
}

ETPageFlickrControllerOnlineService::~ETPageFlickrControllerOnlineService() = default;

ETImageListView* ETPageFlickrControllerOnlineService::createPicturesView(QWidget* parent)
{
    auto* view = new ETImageListView(parent, ETImageListView::NoActionEntries | ETImageListView::NoContextMenu);
    registerPicturesView(view);
    // The picture model takes drops elsewhere; this page uploads only what
    // is dropped onto the tree.
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setAcceptDrops(false);
    return view;
}

void ETPageFlickrControllerOnlineService::currentIndexChanged(int index)
{
    // showsOwnPage comes first because it also brings the log-in display up to date, which is
    // wanted even when nobody is logged in.
    if (!showsOwnPage(index) || !ETFlickrAPI::isLoggedIn())
        return;
    QList<ETFlickrPhotoSet*> sets;
    // The sets only while the service still accepts the login.
    const bool answered = askService([&sets] {
        // A rejected token counts as an answer: the lambda returns true with sets still empty, so
        // the tree shows just "Alle Bilder" and no box appears. False comes from a failed
        // photosetgetList alone.
        return !ETFlickrAPI::instance()->checkToken() || !ETFlickrAPI::isLoggedIn()
            || ETFlickrAPI::photosetgetList(sets);
    });
    // Runs after a failure too, so the old albums go and the tree takes over whatever records did
    // arrive.
    fillAlbumRecords(sets, &ETFlickrPhotoSet::title);
    if (!answered)
        tellNoAnswer();
}

void ETPageFlickrControllerOnlineService::itemTreeModelTabActivated(const QModelIndex& index)
{
    if (!ETFlickrAPI::isLoggedIn())
        return;
    clearPictures();
    m_photos.clear();
    const ETFlickrPhotoSet* set = albumAt<ETFlickrPhotoSet>(index);
    QList<ETFlickrPhoto*> photos;
    if (set) {
        // A set is shown without paging, so the buttons go off before the wait and the label is
        // hidden at the end.
        enableNavigation(false);
        const bool answered =
            askService([&] { return ETFlickrAPI::photosetgetPhotos(*set, photos, pagingRef()); });
        // Ownership passes to m_photos before the answer is checked, so records read before a
        // failure are still freed.
        for (ETFlickrPhoto* photo : std::as_const(photos))
            m_photos.emplace_back(photo);
        if (!answered) {
            tellNoAnswer();
            return;
        }
        loadPhotoThumbnails();
        updatePagingLabel(true);
        return;
    }
    // The user's own photos, one page of them.
    const ETFlickrAuth* record = ETFlickrAPI::auth();
    // A reference to the same paging that parsePhotos updates below; its page counts from 0 and
    // the service's from 1, so page 2 here is requested as "3".
    const ETResultPaging& shown = paging();
    std::unique_ptr<QDomDocument> reply;
    if (!askService([&] {
            reply = ETFlickrAPI::restCall(
                {{QStringLiteral("method"), QStringLiteral("flickr.photos.search")},
                 {QStringLiteral("user_id"), QStringLiteral("me")},
                 {QStringLiteral("per_page"), QString::number(shown.pageSize)},
                 {QStringLiteral("page"), QString::number(qint64(shown.page) + 1)},
                 {QStringLiteral("extras"), QStringLiteral("original_format,original_secret")},
                 {QStringLiteral("sort"), QStringLiteral("relevance")},
                 {QStringLiteral("api_key"), ETFlickrAPI::apiKey()},
                 {QStringLiteral("auth_token"), record ? record->token : QString()}},
                true);
            return reply != nullptr;
        })) {
        tellNoAnswer();
        return;
    }
    const QDomElement root = reply->documentElement();
    // A reply with another root gives a null element, whose firstChildElement is null as well:
    // nothing is parsed, the paging keeps its values and the page comes up empty.
    const QDomElement rsp = root.tagName() == QLatin1String("rsp") ? root : QDomElement();
    const QDomElement list = rsp.firstChildElement(QStringLiteral("photos"));
    if (!list.isNull())
        ETFlickrAPI::parsePhotos(list, photos, pagingRef());
    for (ETFlickrPhoto* photo : std::as_const(photos))
        m_photos.emplace_back(photo);
    loadPhotoThumbnails();
    enableNavigation(true);
    updatePagingLabel(false);
}

void ETPageFlickrControllerOnlineService::loadPhotoThumbnails()
{
    // The lambdas hold plain pointers into m_photos, so the records must stay there until
    // loadThumbnails returns.
    loadThumbnails(int(m_photos.size()), [this](int i) {
        ETFlickrPhoto* photo = m_photos.at(size_t(i)).get();
        Thumbnail thumbnail;
        thumbnail.address = ETFlickrAPI::photoFileUrl(*photo, 2);
        // The suffix is taken from the address's path, so a query string cannot get into it:
        // number 7 and a path ending in "a.jpg" give "7_thumb.jpg".
        thumbnail.fileName = QStringLiteral("%1_thumb.%2")
                                 .arg(QString::number(ETFlickrAPI::nextThumbnailNumber()),
                                      QFileInfo(QUrl(thumbnail.address).path()).suffix());
        // The full-size file is known only from the photo's sizes.
        thumbnail.fullSize = [photo] {
            // Costs a request of its own for each photo; if that fails, the invalid address stands
            // for "no full size".
            return ETFlickrAPI::photoGetSizes(*photo) ? QUrl(ETFlickrAPI::bestSourceUrl(*photo)) : QUrl();
        };
        return thumbnail;
    });
}

void ETPageFlickrControllerOnlineService::dropOnTreeItem(QDropEvent* event, const ETImageList& images,
                                                         const QModelIndex& index)
{
    Q_UNUSED(event);
    // The set as a copy: the tree may be refilled while the pictures go.
    const ETFlickrPhotoSet* target = albumAt<ETFlickrPhotoSet>(index);
    // Stays empty for "Alle Bilder", which later skips the step that adds the photo to a set.
    const QString setId = target ? target->id : QString();
    bool failed = false;
    uploadEach(images, [&](ETImage* image) {
        // Read again for each picture, as the login may end during the uploads; without a record
        // the picture counts as failed.
        const ETFlickrAuth* record = ETFlickrAPI::auth();
        const QString photoId =
            record ? ETFlickrAPI::uploadPhoto(image->fileInfo().absoluteFilePath(), *record) : QString();
        if (photoId.isEmpty()) {
            failed = true;
            // Leaves the lambda alone: the remaining pictures are still tried.
            return;
        }
        if (!setId.isEmpty()) {
            ETFlickrPhoto photo;
            photo.id = photoId;
            ETFlickrAPI::photosetaddPhoto(setId, photo);
        }
    });
    if (failed)
        ETRequesterController::instance()->information(tr("Fehler beim hochladen"),
                                                       tr("Das Bild konnte nicht hinzugefügt werden!"));
}

void ETPageFlickrControllerOnlineService::dropOnPicturesView(const ETImageList& images)
{
    Q_UNUSED(images);
}
