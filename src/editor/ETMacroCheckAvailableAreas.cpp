/*
 * Counts the matching areas from the start area on and, when they fall short and the user agrees,
 * adds page steps until there are enough or a step fails. Whatever is still missing goes to the
 * requester as the number of skipped pictures.
 */
#include "ETMacroCheckAvailableAreas.h"

#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QObject>

ETMacroCheckAvailableAreas::ETMacroCheckAvailableAreas(ETUndoStack* stack, ETPhotoFunModel* model,
                                                       ETPhotoFunArea* startArea, int needed, int typeMask,
                                                       int contentMask, ETProgressDialogController* progress)
    : ETMacro(stack)
    , myModel(model)
    , myStartArea(startArea)
    , myNeeded(needed)
    , myTypeMask(typeMask)
    , myContentMask(contentMask)
    , myProgress(progress)
{
}

QString ETMacroCheckAvailableAreas::text() const
{
    return QObject::tr("Anzahl der Bereiche überprüfen");
}

int ETMacroCheckAvailableAreas::available() const
{
    // Needs a model with a page list; doCoreAction() checks both before the first call.
    return myModel->pageListModel()->numberOfAreasFrom(myStartArea, static_cast<uint>(myTypeMask),
                                                       static_cast<uint>(myContentMask));
}

int ETMacroCheckAvailableAreas::doCoreAction()
{
    if (!myModel || !myModel->pageListModel())
        return 1;
    int count = available();
    if (count >= myNeeded)
        return 1;
    // The progress display is ended before the requester may be called, and reopened below once
    // that is over.
    if (myProgress)
        myProgress->finish(0);
    // The question is put only while the product is still below its maximum page count.
    bool more = myModel->numberOfNormalPages() < myModel->productType().maxNumOfPages()
        && ETRequesterController::instance()->askAddPagesForImages();
    // With 10 needed and 4 found, steps that add 2 areas each give 6, 8 and 10; if the second step
    // fails, the count stays at 6 and 4 are reported as skipped.
    while (more && count < myNeeded) {
        more = ETUndoManager::instance()->pages()->addPageStep(myModel, 1) != 0;
        count = available();
    }
    if (count < myNeeded)
        ETRequesterController::instance()->imagesSkipped(myNeeded - count);
    if (myProgress)
        myProgress->reopen();
    return 1;
}
