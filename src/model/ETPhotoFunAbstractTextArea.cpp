#include "ETPhotoFunAbstractTextArea.h"

#include "ETGraphicsItemText.h"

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
    return myItem;
}

void ETPhotoFunAbstractTextArea::positionChangedHook()
{
    if (myItem)
        myItem->updateGeometry();
}

void ETPhotoFunAbstractTextArea::contentChangedHook()
{
    if (myItem)
        myItem->updateContent();
}
