/*
 * Swaps picture backgrounds in a fixed order: the old ones go first, then a new background is
 * added to the page, and last it receives the picture.
 */
#include "ETMacroSetImageBackground.h"

#include "ETEnumRegistryTypes.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunPage.h"
#include "ETUndoCommandPageAddArea.h"
#include "ETUndoManager.h"

#include <QObject>

ETMacroSetImageBackground::ETMacroSetImageBackground(ETUndoStack* stack, ETPhotoFunPage* page, ETImage* image,
                                                     int wholeSpread)
    : ETMacro(stack)
    , myPage(page)
    , myImage(image)
    , myWholeSpread(wholeSpread)
{
}

QString ETMacroSetImageBackground::text() const
{
    return QObject::tr("Hintergrundbild setzen");
}

int ETMacroSetImageBackground::doCoreAction()
{
    if (!myImage || !myPage)
        return 1;
    ETUndoManager* undo = ETUndoManager::instance();
    ETPhotoFunPageList pages{myPage};
    // With the flag set but no spread at hand, only the page itself is cleared.
    if (myWholeSpread && myPage->buddies())
        pages = myPage->buddies()->pages();
    for (ETPhotoFunPage* page : pages)
        undo->removeAreas(page, IMAGEBACKGROUNDAREA, 23, 1);
    auto* background = new ETPhotoFunImageBackground(myPage, myWholeSpread != 0, 1);
    push(new ETUndoCommandPageAddArea(myPage, background, QString()));
    // Set after the area was added, so undoing, which runs backwards, takes the picture out before
    // the area leaves the page.
    undo->setETImage(background, myImage);
    return 1;
}
