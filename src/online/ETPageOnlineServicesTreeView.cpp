/*
 * Passes the drags and drops on an album tree to the page controller given to the constructor.
 * Each event handler runs QTreeView's own handling first and the controller's after it, so the
 * controller acts on the event last. A drop is resolved to the item under the pointer and ends
 * there if it holds no picture.
 */
#include "ETPageOnlineServicesTreeView.h"

#include "ETImageList.h"
#include "ETPageControllerOnlineService.h"
#include "ETRequesterController.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

ETPageOnlineServicesTreeView::ETPageOnlineServicesTreeView(ETPageControllerOnlineService* controller,
                                                           QWidget* parent)
    : QTreeView(parent)
    , m_controller(controller)
{
}

bool ETPageOnlineServicesTreeView::dropOnIndex(const QMimeData* data, const QModelIndex& index, QDropEvent* event)
{
    if (!index.isValid() || !index.model() || index.model() != model())
        return false;
    // The item's row may go while online pictures arrive: keep a persistent
    // index of it.
    const QPersistentModelIndex target(index);
    const ETImageList images = ETImageList::fromMimeData(data);
    if (images.isEmpty()) {
        ETRequesterController::instance()->information(tr("Fehler beim hinzufügen"), tr("Das Objekt ist kein Bild!"));
        return false;
    }
    // Tested only after the pictures were read: if the album's row was removed meanwhile, the
    // persistent index has become invalid and the drop is discarded.
    if (!m_controller || !target.isValid())
        return false;
    m_controller->dropOnTreeItem(event, images, target);
    return true;
}

void ETPageOnlineServicesTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    QTreeView::dragEnterEvent(event);
    if (m_controller)
        m_controller->treeDragEnter(event);
}

void ETPageOnlineServicesTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeView::dragMoveEvent(event);
    if (m_controller)
        m_controller->treeDragMove(event);
}

void ETPageOnlineServicesTreeView::dropEvent(QDropEvent* event)
{
    QTreeView::dropEvent(event);
    // Between or below the items indexAt() gives an invalid index, which dropOnIndex() turns down.
    dropOnIndex(event->mimeData(), indexAt(event->position().toPoint()), event);
}

ETPageControllerOnlineService* ETPageOnlineServicesTreeView::controller() const
{
    return m_controller;
}
