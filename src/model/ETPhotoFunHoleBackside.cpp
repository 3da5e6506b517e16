#include "ETPhotoFunHoleBackside.h"

#include "ETAreaView.h"
#include "ETCanvasMaker.h"

ETPhotoFunHoleBackside::ETPhotoFunHoleBackside(const ETPhotoFunPosition& position)
    : ETPhotoFunArea(position, 0)
{
    setUpItem();
}

ETPhotoFunHoleBackside::ETPhotoFunHoleBackside(ETPhotoFunPage* page, const QRect& rect, int rotation)
    : ETPhotoFunArea(page, rect, rotation, 0)
{
    setUpItem();
}

ETPhotoFunHoleBackside::~ETPhotoFunHoleBackside()
{
    delete myItem;
    myItem = nullptr;
}

void ETPhotoFunHoleBackside::setUpItem()
{
    myItem = ETCanvasMaker::instance()->createHoleBacksideItem(this);
    if (myItem) {
        myItem->updateContent();
        myItem->updatePosition();
    }
}

QGraphicsItem* ETPhotoFunHoleBackside::graphicsItem() const
{
    return myItem ? myItem->graphicsItem() : nullptr;
}

void ETPhotoFunHoleBackside::positionChangedHook()
{
    if (myItem)
        myItem->updatePosition();
}

void ETPhotoFunHoleBackside::contentChangedHook()
{
    if (myItem)
        myItem->updateContent();
}
