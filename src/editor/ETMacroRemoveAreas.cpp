/*
 * Keeps the masks and the force value from construction and passes them unchanged to the page's
 * removal step, together with the macro itself.
 */
#include "ETMacroRemoveAreas.h"

#include "ETPhotoFunPage.h"

#include <QObject>

ETMacroRemoveAreas::ETMacroRemoveAreas(ETUndoStack* stack, ETPhotoFunPage* page, int typeMask, int relationMask,
                                       int force)
    : ETMacro(stack)
    , myPage(page)
    , myTypeMask(typeMask)
    , myRelationMask(relationMask)
    , myForce(force)
{
}

QString ETMacroRemoveAreas::text() const
{
    return QObject::tr("Areas löschen");
}

int ETMacroRemoveAreas::doCoreAction()
{
    // A null page answers 1 although nothing is removed.
    return myPage ? myPage->stepRemoveAreas(*this, myTypeMask, myRelationMask, myForce) : 1;
}
