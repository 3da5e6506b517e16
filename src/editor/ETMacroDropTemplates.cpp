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

namespace {

// Where a drop of the templates on the page goes, with which insertion
// strategy, and how many pages the question before it names (0: none).
struct DropPlan {
    ETPhotoFunPage* target = nullptr;
    int strategy = 0;
    int pagesToAsk = 0;
};

DropPlan dropPlan(ETPhotoFunPage* page, const QList<ETTemplate*>& templates)
{
    DropPlan plan;
    ETPhotoFunPageListModel* pages = page ? page->model() : nullptr;
    ETPhotoFunModel* model = pages ? pages->model() : nullptr;
    if (!model || templates.isEmpty())
        return plan;
    const int dropIndex = pages->indexOf(page);
    if (dropIndex < 0)
        return plan;
    ETPhotoFunPage* target = page;
    const bool pageTemplates = std::any_of(templates.cbegin(), templates.cend(), &ETMacroSetTemplate::isPageTemplate);
    if (pageTemplates) {
        // A redirection outside the page list keeps the drop page.
        if (ETPhotoFunPage* redirected = pages->page(model->productType().contentRedirect(dropIndex)))
            target = redirected;
    }
    ETTemplate* first = templates.first();
    plan.target = target;
    plan.strategy = first->repeat() == 9 && target->isNormalPage() ? (pages->alignmentOf(target) != 16 ? 7 : 6) : 0;
    if (ETMacroSetTemplate::isPageTemplate(first) && !target->isCover()) {
        const int n = first->pageCount();
        const int start = pages->indexOf(target);
        ETPhotoFunPageList covered;
        for (int i = start; i < start + n && i < pages->count(); ++i)
            covered.append(pages->page(i));
        if (!covered.allPagesEmpty()) {
            plan.pagesToAsk = n;
            return plan;
        }
    }
    // A layout moves the pictures and texts into its frames of their kind;
    // those it has no frame for would go with the old frames unasked.
    plan.pagesToAsk = int(pages->pagesLosingContentToLayout(first, target, plan.strategy, 8).size());
    return plan;
}

QList<ETTemplate*> withoutNull(QList<ETTemplate*> templates)
{
    templates.removeAll(nullptr);
    return templates;
}

} // namespace

ETMacroDropTemplates::ETMacroDropTemplates(ETUndoStack* stack, ETPhotoFunPage* page,
                                           const QList<ETTemplate*>& templates, bool overwriteAgreed)
    : ETMacro(stack)
    , myPage(page)
    , myTemplates(withoutNull(templates))
    , myOverwriteAgreed(overwriteAgreed)
{
}

QString ETMacroDropTemplates::text() const
{
    return QObject::tr("Templates setzen");
}

int ETMacroDropTemplates::pagesToAskAbout(ETPhotoFunPage* page, const QList<ETTemplate*>& templates)
{
    return dropPlan(page, withoutNull(templates)).pagesToAsk;
}

int ETMacroDropTemplates::doCoreAction()
{
    const DropPlan plan = dropPlan(myPage, myTemplates);
    if (!plan.target)
        return 0;
    if (plan.pagesToAsk > 0 && !myOverwriteAgreed
        && !ETRequesterController::instance()->askOverwritePages(plan.pagesToAsk))
        return 0;
    return ETUndoManager::instance()->pages()->setPageTemplates(plan.target, myTemplates, plan.strategy, 8);
}
