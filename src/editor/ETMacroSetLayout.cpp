/*
 * Keeps its own list of the new areas until it runs, then leaves the exchange to the page's step;
 * a null page answers 0.
 */
#include "ETMacroSetLayout.h"

#include "ETPhotoFunPage.h"

#include <QObject>

ETMacroSetLayout::ETMacroSetLayout(ETUndoStack* stack, ETPhotoFunPage* page, const ETPhotoFunAreaList& areas,
                                   int flags)
    : ETMacro(stack)
    , myPage(page)
    , myAreas(areas)
    , myFlags(flags)
{
}

QString ETMacroSetLayout::text() const
{
    return QObject::tr("Layout setzen");
}

int ETMacroSetLayout::donorTurns(int degrees)
{
    // Forwarded, so the turning rule is kept in one place, the page.
    return ETPhotoFunPage::layoutDonorTurns(degrees);
}

int ETMacroSetLayout::doCoreAction()
{
    return myPage ? myPage->stepSetLayout(*this, myAreas, myFlags) : 0;
}
