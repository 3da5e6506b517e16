#include "ETGraphicsBackground.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPage.h"

ETGraphicsBackground::ETGraphicsBackground(ETPhotoFunBackground* background, int kind, QGraphicsItem* parent)
    : QGraphicsItem(parent), myBackground(background), myKind(kind)
{
    // Pictures are dropped on the content background only.
    setAcceptDrops(kind == 1);
}

QRectF ETGraphicsBackground::boundingRect() const
{
    if (!mySize.isValid())
        return QRectF();
    return QRectF(-mySize.width() / 2.0, -mySize.height() / 2.0, mySize.width(), mySize.height());
}

void ETGraphicsBackground::updateGeometry()
{
    ++myGeometryUpdates;
    prepareGeometryChange();
    // The background's own position names its page; the item sits on that page's full rectangle.
    ETPhotoFunPage* page = myBackground ? myBackground->page() : nullptr;
    if (!page)
        return;
    mySize = page->fullSize();
    const QPoint offset = page->buddies() ? page->buddies()->pageOffset(page) : QPoint(0, 0);
    setPos(QPointF(offset - page->bleedOffset()) + QPointF(mySize.width() / 2.0, mySize.height() / 2.0));
    update();
}
