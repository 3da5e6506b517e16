#include "ETTemplateListView.h"

ETTemplateListView::ETTemplateListView(QWidget* parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setDragEnabled(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    resizeIcons();
}

void ETTemplateListView::resizeIcons()
{
    // Two icons side by side, at least 48 pixels wide.
    const int side = qMax(48, (viewport()->width() - 30) / 2);
    setIconSize(QSize(side, side));
}
