#include "ETModeStack.h"

#include <QLayout>
#include <QWidgetItem>

ETModeStack::ETModeStack(QWidget* parent)
    : QStackedWidget(parent)
{
    // The stacked layout would give the stack the largest minimum size of
    // all its pages; the page on top decides through the hints below.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // Another page on top: another size.
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize ETModeStack::frameExtent() const
{
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize ETModeStack::sizeHint() const
{
    QWidget* page = currentWidget();
    if (!page)
        return frameExtent();
    QSize size = page->sizeHint();
    if (page->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        size.setWidth(0);
    if (page->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
        size.setHeight(0);
    return size.expandedTo(QSize(0, 0)) + frameExtent();
}

QSize ETModeStack::minimumSizeHint() const
{
    QWidget* page = currentWidget();
    if (!page)
        return frameExtent();
    // The page's minimum as a layout sees it (its own minimum size and
    // size policy included), even while the stack is not shown yet.
    QWidgetItem item(page);
    return item.minimumSize().expandedTo(QSize(0, 0)) + frameExtent();
}

bool ETModeStack::hasHeightForWidth() const
{
    QWidget* page = currentWidget();
    return page && page->hasHeightForWidth();
}

int ETModeStack::heightForWidth(int width) const
{
    QWidget* page = currentWidget();
    if (!page)
        return -1;
    const QSize frame = frameExtent();
    const int height = page->heightForWidth(width - frame.width());
    return height < 0 ? height : height + frame.height();
}
