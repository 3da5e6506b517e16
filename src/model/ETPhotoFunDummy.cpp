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
}

ETAreaView* ETPhotoFunDummy::view() const
{
    // Made when something first asks for it (a scene shows the area, a render,
    // the editor), not when the area is made or read.
    if (!myItem) {
        myItem = ETCanvasMaker::instance()->createDummyItem(const_cast<ETPhotoFunDummy*>(this));
        if (myItem) {
            myItem->updateContent();
            myItem->updatePosition();
            placeNewItem();
        }
    }
    return myItem;
}

QGraphicsItem* ETPhotoFunDummy::graphicsItem() const
{
    ETAreaView* shown = view();
    return shown ? shown->graphicsItem() : nullptr;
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
