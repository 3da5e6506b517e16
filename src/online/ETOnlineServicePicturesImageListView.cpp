#include "ETOnlineServicePicturesImageListView.h"

#include "ETImageList.h"
#include "ETPageControllerOnlineService.h"

#include <QDropEvent>

ETOnlineServicePicturesImageListView::ETOnlineServicePicturesImageListView(ETPageControllerOnlineService* controller,
                                                                           QWidget* parent, int viewFlags)
    : ETImageListView(parent, viewFlags)
    , m_controller(controller)
{
}

bool ETOnlineServicePicturesImageListView::dropImages(const QMimeData* data, const QPoint& pos, QObject* source)
{
    Q_UNUSED(pos);
    // A thumbnail dragged within the view and let go on it again is already
    // in the album: uploading it would only make a copy.
    if (source == this)
        return false;
    const ETImageList images = ETImageList::fromMimeData(data);
    if (images.isEmpty() || !m_controller)
        return false;
    m_controller->dropOnPicturesView(images);
    return true;
}

void ETOnlineServicePicturesImageListView::dropEvent(QDropEvent* event)
{
    if (dropImages(event->mimeData(), event->position().toPoint(), event->source()))
        event->acceptProposedAction();
}

ETPageControllerOnlineService* ETOnlineServicePicturesImageListView::controller() const
{
    return m_controller;
}
