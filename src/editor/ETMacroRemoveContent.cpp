/*
 * Leaves the removal to the page's own step, which gets this macro and the side mask; a null page
 * answers 1.
 */
#include "ETMacroRemoveContent.h"

#include "ETPhotoFunPage.h"

#include <QObject>

ETMacroRemoveContent::ETMacroRemoveContent(ETUndoStack* stack, ETPhotoFunPage* page, int sideMask)
    : ETMacro(stack)
    , myPage(page)
    , mySideMask(sideMask)
{
}

QString ETMacroRemoveContent::text() const
{
    return QObject::tr("Inhalt entfernen");
}

int ETMacroRemoveContent::doCoreAction()
{
    return myPage ? myPage->stepRemoveContent(*this, mySideMask) : 1;
}
