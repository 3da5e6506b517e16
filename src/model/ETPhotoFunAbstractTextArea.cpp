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

QGraphicsItem* ETPhotoFunAbstractTextArea::graphicsItem() const
{
    return myItem ? myItem->graphicsItem() : nullptr;
}

ETGraphicsItemText* ETPhotoFunAbstractTextArea::textItem() const
{
    return myItem ? ETCanvasMaker::instance()->textItem(myItem) : nullptr;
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
