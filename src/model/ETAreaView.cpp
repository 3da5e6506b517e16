/*
 * Forwards the tool tip to the graphics item when one exists.
 */
#include "ETAreaView.h"

#include <QGraphicsItem>

ETAreaView::~ETAreaView() = default;

void ETAreaView::setAreaToolTip(const QString& text)
{
    if (QGraphicsItem* item = graphicsItem())
        item->setToolTip(text);
}
