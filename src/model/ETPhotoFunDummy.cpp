#include "ETPhotoFunDummy.h"

#include "ETAreaView.h"
#include "ETCanvasMaker.h"

ETPhotoFunDummy::ETPhotoFunDummy(const ETPhotoFunPosition& position, int changeable)
    : ETPhotoFunArea(position, changeable)
{
    setUpItem();
}

ETPhotoFunDummy::ETPhotoFunDummy(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable)
    : ETPhotoFunArea(page, rect, rotation, changeable)
{
    setUpItem();
}

ETPhotoFunDummy::~ETPhotoFunDummy()
{
    delete myItem;
    myItem = nullptr;
}

void ETPhotoFunDummy::setUpItem()
{
    myItem = ETCanvasMaker::instance()->createDummyItem(this);
    if (myItem) {
        myItem->updateContent();
        myItem->updatePosition();
    }
}

QGraphicsItem* ETPhotoFunDummy::graphicsItem() const
{
    return myItem ? myItem->graphicsItem() : nullptr;
}

void ETPhotoFunDummy::positionChangedHook()
{
    if (myItem)
        myItem->updatePosition();
}

void ETPhotoFunDummy::contentChangedHook()
{
    if (myItem)
        myItem->updateContent();
}
