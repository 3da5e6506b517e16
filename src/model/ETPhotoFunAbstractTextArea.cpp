#include "ETPhotoFunAbstractTextArea.h"

#include "ETAreaView.h"
#include "ETCanvasMaker.h"

ETPhotoFunAbstractTextArea::ETPhotoFunAbstractTextArea(const ETPhotoFunPosition& position, int changeable)
    : ETPhotoFunArea(position, changeable)
{
}

ETPhotoFunAbstractTextArea::ETPhotoFunAbstractTextArea(ETPhotoFunPage* page, const QRect& rect, int rotation,
                                                       int changeable)
    : ETPhotoFunArea(page, rect, rotation, changeable)
{
}

ETPhotoFunAbstractTextArea::~ETPhotoFunAbstractTextArea()
{
    delete myItem;
    myItem = nullptr;
}

ETAreaView* ETPhotoFunAbstractTextArea::view() const
{
    if (!myItem) {
        myItem = const_cast<ETPhotoFunAbstractTextArea*>(this)->createView();
        setUpNewItem(myItem);
    }
    return myItem;
}

QGraphicsItem* ETPhotoFunAbstractTextArea::graphicsItem() const
{
    ETAreaView* shown = view();
    return shown ? shown->graphicsItem() : nullptr;
}

ETGraphicsItemText* ETPhotoFunAbstractTextArea::textItem() const
{
    ETAreaView* shown = view();
    return shown ? ETCanvasMaker::instance()->textItem(shown) : nullptr;
}

void ETPhotoFunAbstractTextArea::positionChangedHook()
{
    if (myItem)
        myItem->updatePosition();
}

void ETPhotoFunAbstractTextArea::contentChangedHook()
{
    if (myItem)
        myItem->updateContent();
}
