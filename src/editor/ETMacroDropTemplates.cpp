#include "ETMacroDropTemplates.h"

#include "ETMacroSetTemplate.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETRequesterController.h"
#include "ETTemplate.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QObject>

#include <algorithm>

ETMacroDropTemplates::ETMacroDropTemplates(ETUndoStack* stack, ETPhotoFunPage* page,
                                           const QList<ETTemplate*>& templates)
    : ETMacro(stack)
    , myPage(page)
    , myTemplates(templates)
{
    myTemplates.removeAll(nullptr);
}

QString ETMacroDropTemplates::text() const
{
    return QObject::tr("Templates setzen");
}

int ETMacroDropTemplates::doCoreAction()
{
    ETPhotoFunPageListModel* pages = myPage ? myPage->model() : nullptr;
    ETPhotoFunModel* model = pages ? pages->model() : nullptr;
    if (!model || myTemplates.isEmpty())
        return 0;
    const int dropIndex = pages->indexOf(myPage);
    if (dropIndex < 0)
        return 0;
    ETPhotoFunPage* target = myPage;
    const bool pageTemplates = std::any_of(myTemplates.cbegin(), myTemplates.cend(), &ETMacroSetTemplate::isPageTemplate);
    if (pageTemplates) {
        // A redirection outside the page list keeps the drop page.
        if (ETPhotoFunPage* redirected = pages->page(model->productType().contentRedirect(dropIndex)))
            target = redirected;
    }
    ETTemplate* first = myTemplates.first();
    const int strategy = first->repeat() == 9 && target->isNormalPage() ? (pages->alignmentOf(target) != 16 ? 7 : 6) : 0;
    bool asked = false;
    if (ETMacroSetTemplate::isPageTemplate(first) && !target->isCover()) {
        const int n = first->pageCount();
        const int start = pages->indexOf(target);
        ETPhotoFunPageList covered;
        for (int i = start; i < start + n && i < pages->count(); ++i)
            covered.append(pages->page(i));
        if (!covered.allPagesEmpty()) {
            if (!ETRequesterController::instance()->askOverwritePages(n))
                return 0;
            asked = true;
        }
    }
    // A layout moves the pictures and texts into its frames of their kind;
    // those it has no frame for would go with the old frames unasked.
    if (!asked) {
        const ETPhotoFunPageList losing = pages->pagesLosingContentToLayout(first, target, strategy, 8);
        if (!losing.isEmpty() && !ETRequesterController::instance()->askOverwritePages(int(losing.size())))
            return 0;
    }
    return ETUndoManager::instance()->pages()->setPageTemplates(target, myTemplates, strategy, 8);
}
