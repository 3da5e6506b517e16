/*
 * Turns clicks, menu entries and drops on the clustered picture pool into changes of its model or
 * of the picture files. Marking and moving go through clusteredModel(), which gives null for any
 * other model type, so its callers check it first. Turning works on the selected images directly
 * and leaves the model out.
 */
#include "ETImageListViewClustered.h"

#include "ETImage.h"
#include "ETImageListModelClustered.h"
#include "ETWaitCursor.h"

#include <QMenu>

ETImageListViewClustered::ETImageListViewClustered(QWidget* parent, int viewFlags)
    : ETImageListView(parent, viewFlags)
{
    connect(this, &QAbstractItemView::doubleClicked, this, &ETImageListViewClustered::toggleMarking);
    setDropIndicatorShown(true);
}

ETImageListModelClustered* ETImageListViewClustered::clusteredModel() const
{
    return qobject_cast<ETImageListModelClustered*>(model());
}

void ETImageListViewClustered::toggleMarking(const QModelIndex& index)
{
    ETImageListModelClustered* clustered = clusteredModel();
    // Without clusters a double click changes nothing.
    if (clustered && !clustered->clusters().isEmpty())
        clustered->toggleMark(index);
}

void ETImageListViewClustered::rotateSelected(bool clockwise)
{
    ETWaitCursor wait;
    for (ETImage* image : selectedImages()) {
        // The file's EXIF orientation is turned; its cached classes go.
        image->rotate(clockwise);
        image->writeMetaData();
    }
}

void ETImageListViewClustered::rotateMarkedImagesCW()
{
    rotateSelected(true);
}

void ETImageListViewClustered::rotateMarkedImagesCCW()
{
    rotateSelected(false);
}

// The selection is looked at once, while the menu is built; the facts play no part.
QMenu* ETImageListViewClustered::createContextMenu(const ETImageListMenuFacts&)
{
    const bool selection = !selectedImages().isEmpty();
    auto* menu = new QMenu(this);
    QAction* remove = menu->addAction(tr("Markierte Bilder aus Auswahl entfernen"));
    connect(remove, &QAction::triggered, this, &ETImageListView::removeSelectedImages);
    QAction* clockwise = menu->addAction(tr("Markierte im Uhrzeigersinn drehen"));
    connect(clockwise, &QAction::triggered, this, &ETImageListViewClustered::rotateMarkedImagesCW);
    QAction* anticlockwise = menu->addAction(tr("Markierte gegen den Uhrzeigersinn drehen"));
    connect(anticlockwise, &QAction::triggered, this, &ETImageListViewClustered::rotateMarkedImagesCCW);
    for (QAction* action : {remove, clockwise, anticlockwise})
        action->setEnabled(selection);
    return menu;
}

// Only a drag begun in this view rearranges the clusters. False means nothing was moved: no
// pictures in the data, another model type, or no row to aim at.
bool ETImageListViewClustered::dropImages(const QMimeData* data, const QPoint& pos, QObject* source)
{
    if (source != this)
        return ETImageListView::dropImages(data, pos, source);
    const ETImageList images = ETImageList::fromMimeData(data);
    ETImageListModelClustered* clustered = clusteredModel();
    if (images.isEmpty() || !clustered)
        return false;
    bool before = true;
    const QModelIndex target = internalDropTarget(pos, &before);
    if (!target.isValid())
        return false;
    clustered->moveImages(images, target, before);
    return true;
}

QModelIndex ETImageListViewClustered::internalDropTarget(const QPoint& pos, bool* before) const
{
    ETImageListModelClustered* clustered = clusteredModel();
    // The invalid index leaves *before untouched, so callers test the index first.
    if (!clustered || clustered->rowCount() == 0)
        return {};
    const QModelIndex direct = indexAt(pos);
    if (direct.isValid()) {
        // Onto a header the pictures go right after it.
        *before = !clustered->isHeaderRow(direct);
        return direct;
    }
    // No row lies under the point, so the first one after it in reading order is taken. With a
    // picture from y 100 to 179 whose left edge is at 200, a drop at (150, 120) goes before it.
    const int rows = clustered->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = clustered->index(row, 0);
        const QRect rect = visualRect(index);
        const bool below = rect.top() > pos.y();
        const bool rightOnTheLine = rect.top() <= pos.y() && rect.bottom() >= pos.y() && rect.left() > pos.x();
        if (below || rightOnTheLine) {
            *before = true;
            return index;
        }
    }
    *before = false;
    // Nothing follows the point: the pictures go after the last row.
    return clustered->index(rows - 1, 0);
}
