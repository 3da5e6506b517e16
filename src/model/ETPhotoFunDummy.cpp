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
    // Made with the area, except while a document is read (see view()).
    if (!ETCanvasMaker::defersItems())
        view();
}

ETAreaView* ETPhotoFunDummy::view() const
{
    // An area read from a file gets its item when something first asks for
    // it (a scene shows the area, a render, the editor).
    if (!myItem) {
        myItem = ETCanvasMaker::instance()->createDummyItem(const_cast<ETPhotoFunDummy*>(this));
        setUpNewItem(myItem);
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
