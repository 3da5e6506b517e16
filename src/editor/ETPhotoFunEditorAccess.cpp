#include "ETPhotoFunEditorAccess.h"

#include "ETPhotoFunController.h"
#include "ETUndoManager.h"

ETController* ETPhotoFunEditorAccess::controller() const
{
    return ETPhotoFunController::instance();
}

ETPhotoFunModel* ETPhotoFunEditorAccess::currentModel() const
{
    return ETPhotoFunController::instance()->currentModel();
}

void ETPhotoFunEditorAccess::refillPageCounts()
{
    ETPhotoFunController::instance()->initPageAdjustCombobox();
}

int ETPhotoFunEditorAccess::changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk)
{
    return ETUndoManager::instance()->changePageCount(model, wanted, doNotAsk);
}

int ETPhotoFunEditorAccess::setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates)
{
    return ETUndoManager::instance()->setPageTemplates(page, templates, 0, 0);
}

void ETPhotoFunEditorAccess::install()
{
    static ETPhotoFunEditorAccess access;
    ETEditorAccess::install(&access);
}
