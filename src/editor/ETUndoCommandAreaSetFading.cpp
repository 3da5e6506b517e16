/*
 * Running the command gives the kept fading to the area, provided the area is an
 * ETPhotoFunImageAbstract; a null area or one of another type stays unchanged.
 */
#include "ETUndoCommandAreaSetFading.h"

#include "ETAbstractDecoration.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunImageAbstract.h"

ETUndoCommandAreaSetFading::ETUndoCommandAreaSetFading(
    ETPhotoFunArea* area, ETAbstractDecoration* fading, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myFading(fading)
{
}

void ETUndoCommandAreaSetFading::doCoreAction()
{
    auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(myArea);
    if (!picture)
        return;
    picture->setFading(myFading);
}
