/*
 * Empties the start frame if it has content, then hands the start page, frame and pictures on to
 * the filling of empty frames.
 */
#include "ETMacroOverwriteFirstImageAreaAndFillEmpty.h"

#include "ETPhotoFunArea.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

ETMacroOverwriteFirstImageAreaAndFillEmpty::ETMacroOverwriteFirstImageAreaAndFillEmpty(
    ETUndoStack* stack, ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
    const QList<ETImage*>& pictures, ETProgressDialogController* progress)
    : ETMacroImageAreaFilling(stack, model, startPage, startArea, pictures, progress)
{
}

int ETMacroOverwriteFirstImageAreaAndFillEmpty::doCoreAction()
{
    ETUndoManager* undo = ETUndoManager::instance();
    // Has to come before the filling, which looks for empty frames and would pass over a start
    // frame that is still filled.
    if (myStartArea && myStartArea->hasContent())
        undo->clearContent(myStartArea);
    undo->pages()->fillEmptyImageAreas(myModel, myStartPage, myStartArea, myPictures, myProgress);
    return 1;
}
