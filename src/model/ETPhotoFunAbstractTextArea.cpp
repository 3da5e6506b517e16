/*
 * Frees the canvas item of a text area and hands it out as a text item.
 */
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
    // The base part of the object outlives this body and its hooks test myItem, so the pointer is
    // cleared after the delete.
    delete myItem;
    myItem = nullptr;
}

ETGraphicsItemText* ETPhotoFunAbstractTextArea::textItem() const
{
    ETAreaView* shown = view();
    return shown ? ETCanvasMaker::instance()->textItem(shown) : nullptr;
}

