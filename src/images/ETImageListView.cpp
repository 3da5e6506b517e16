#include "ETImageListView.h"

#include <QFocusEvent>

ETImageListView::ETImageListView(QWidget* parent, Qt::WindowFlags flags)
    : QListView(parent)
{
    setWindowFlags(windowFlags() | flags);
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setDragEnabled(true);
}

void ETImageListView::indexDoubleClicked(const QModelIndex& index)
{
    m_lastOpened = index;
}

void ETImageListView::startBestShow()
{
    m_lastOpened = currentIndex();
}

void ETImageListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    emit listViewActivated(this);
}
