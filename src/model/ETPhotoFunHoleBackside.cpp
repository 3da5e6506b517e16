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
    // Made with the area, except while a document is read (see view()).
    if (!ETCanvasMaker::defersItems())
        view();
}

ETAreaView* ETPhotoFunHoleBackside::view() const
{
    // An area read from a file gets its item when something first asks for
    // it (a scene shows the area, a render, the editor).
    if (!myItem) {
        myItem = ETCanvasMaker::instance()->createHoleBacksideItem(const_cast<ETPhotoFunHoleBackside*>(this));
        setUpNewItem(myItem);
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
