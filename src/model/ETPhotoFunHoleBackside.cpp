/*
 * Builds the area for a cut-out's back side, with a canvas item made at construction unless items
 * are being deferred.
 */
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
    // Clearing the pointer afterwards keeps the base destructor, which runs next, from meeting a
    // deleted item.
    delete myItem;
    myItem = nullptr;
}

void ETPhotoFunHoleBackside::setUpItem()
{
    // Made with the area, except while a document is read (see view()).
    if (!ETCanvasMaker::defersItems())
        view();
}

ETAreaView* ETPhotoFunHoleBackside::createView()
{
    return ETCanvasMaker::instance()->createHoleBacksideItem(this);
}

