#include "ETDirTreeView.h"

#include <QKeyEvent>
#include <QPersistentModelIndex>

ETDirTreeView::ETDirTreeView(QWidget* parent)
    : QTreeView(parent)
{
}

void ETDirTreeView::keyPressEvent(QKeyEvent* event)
{
    // Persistent: the key may expand or collapse folders, which moves rows.
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after != QModelIndex(before))
        emit currentMovedByKey(after);
}
