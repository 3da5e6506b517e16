#include "ETProjectReaderSteps.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgressDialogController.h"

void ETProjectReaderSteps::resumeAreaSignals(const ETPhotoFunPageListModel* pages,
                                             ETProgressDialogController& progress)
{
    for (ETPhotoFunPage* page : pages->pages()) {
        progress.increaseProgress(1);
        for (ETPhotoFunArea* area : page->areas())
            area->setSignalsEnabled(true);
    }
}
