/*
 * Builds a placeholder area that gets its canvas item from ETCanvasMaker at construction, unless
 * items are being deferred.
 */
#include "ETPhotoFunDummy.h"

#include "ETAreaView.h"
#include "ETCanvasMaker.h"

ETPhotoFunDummy::ETPhotoFunDummy(const ETPhotoFunPosition& position, int changeable)
    : ETPhotoFunArea(position, changeable)
{
    // Done here because virtual calls in a base constructor do not reach this class's
    // createView().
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

ETAreaView* ETPhotoFunDummy::createView()
{
    return ETCanvasMaker::instance()->createDummyItem(this);
}

