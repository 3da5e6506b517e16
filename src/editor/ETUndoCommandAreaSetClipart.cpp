/*
 * Running the command hands the kept decoration to the area, provided the area is an
 * ETPhotoFunClipart; a null area or one of another type stays unchanged.
 */
#include "ETUndoCommandAreaSetClipart.h"

#include "ETAbstractDecoration.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunClipart.h"

ETUndoCommandAreaSetClipart::ETUndoCommandAreaSetClipart(
    ETPhotoFunArea* area, ETAbstractDecoration* clipart, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myClipart(clipart)
{
}

void ETUndoCommandAreaSetClipart::doCoreAction()
{
    auto* clipart = dynamic_cast<ETPhotoFunClipart*>(myArea);
    if (!clipart)
        return;
    clipart->setClipart(myClipart);
}
