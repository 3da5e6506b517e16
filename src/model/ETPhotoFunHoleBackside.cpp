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
}

ETAreaView* ETPhotoFunHoleBackside::view() const
{
    // Made when something first asks for it (a scene shows the area, a render,
    // the editor), not when the area is made or read.
    if (!myItem) {
        myItem = ETCanvasMaker::instance()->createHoleBacksideItem(const_cast<ETPhotoFunHoleBackside*>(this));
        if (myItem) {
            myItem->updateContent();
            myItem->updatePosition();
            placeNewItem();
        }
    }
    return myItem;
}

QGraphicsItem* ETPhotoFunHoleBackside::graphicsItem() const
{
    ETAreaView* shown = view();
    return shown ? shown->graphicsItem() : nullptr;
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
