/*
 * Creates an area of the clipart kind through the base macro, then sets the decoration on it with
 * a separate undo command.
 */
#include "ETMacroCreateAndFillClipartArea.h"

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunClipart.h"
#include "ETUndoCommandAreaSetClipart.h"

#include <QObject>

ETMacroCreateAndFillClipartArea::ETMacroCreateAndFillClipartArea(ETUndoStack* stack,
                                                                 const ETPhotoFunPosition& position,
                                                                 ETAbstractDecoration* decoration)
    : ETMacroCreateArea(stack, position, CLIPARTAREA)
    , myDecoration(decoration)
{
}

QString ETMacroCreateAndFillClipartArea::text() const
{
    return QObject::tr("Clipart hinzufügen");
}

int ETMacroCreateAndFillClipartArea::doCoreAction()
{
    // The base version is called by name to create the area; without one there is nothing to fill.
    if (ETMacroCreateArea::doCoreAction() == 0 || !myCreatedArea)
        return 0;
    // The command works on the clipart type; for another kind of area the cast gives null and the
    // result is 0.
    auto* clipart = dynamic_cast<ETPhotoFunClipart*>(myCreatedArea);
    if (!clipart)
        return 0;
    push(new ETUndoCommandAreaSetClipart(clipart, myDecoration, QString()));
    return 1;
}
