#include "ETMacroChangePageCount.h"

#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageFactory.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETRequesterController.h"
#include "ETUndoCommandInsertPages.h"
#include "ETUndoCommandRemovePages.h"
#include "ETUndoManager.h"

#include <QObject>

namespace {

ETMacroChangePageCount::PageCountHook& pageCountHook()
{
    static ETMacroChangePageCount::PageCountHook hook;
    return hook;
}

} // namespace

ETMacroChangePageCount::ETMacroChangePageCount(ETUndoStack* stack, ETPhotoFunModel* model, int wanted, int doNotAsk)
    : ETMacro(stack)
    , myModel(model)
    , myWanted(wanted)
    , myDoNotAsk(doNotAsk)
{
}

QString ETMacroChangePageCount::text() const
{
    return QObject::tr("Seitenanzahl ändern");
}

void ETMacroChangePageCount::setPageCountHook(const PageCountHook& hook)
{
    pageCountHook() = hook;
}

int ETMacroChangePageCount::doCoreAction()
{
    if (!myModel || !myModel->pageListModel())
        return 0;
    if (myModel->productType().maxNumOfPages() < myWanted)
        return 0;
    const int current = myModel->numberOfNormalPages();
    int result = 0;
    if (myWanted > current) {
        int added = 0;
        while (added < myWanted - current) {
            const int step = addPageStep();
            if (step <= 0)
                break;
            added += step;
        }
        result = added != 0 ? 1 : 0;
    } else if (myWanted < current) {
        ETPhotoFunPageListModel* pages = myModel->pageListModel();
        ETPhotoFunPageList leaving;
        for (int i = pages->count() - 1; i >= 0 && leaving.size() < current - myWanted; --i) {
            if (pages->page(i)->type() == NORMALPAGE)
                leaving.append(pages->page(i));
        }
        const bool allowed = myDoNotAsk || leaving.allPagesEmpty()
            || ETRequesterController::instance()->askDeletePagesWithContent();
        if (allowed) {
            push(new ETUndoCommandRemovePages(myModel, leaving, text()));
            result = leaving.isEmpty() ? 0 : 1;
        }
    }
    if (pageCountHook())
        pageCountHook()(myModel);
    return result;
}

int ETMacroChangePageCount::addPageStep()
{
    const int n = myModel->productType().pageStep();
    if (n <= 0)
        return 0;
    if (myModel->numberOfPages(false, true) >= myModel->productType().maxNumOfPages())
        return 0;
    ETPhotoFunPageListModel* pages = myModel->pageListModel();
    // New pages go right after the last page that is not an empty page, so
    // trailing empty pages stay last.
    const int position = pages->lastNonEmptyIndex();
    const ETPhotoFunPageFactory factory(myModel);
    ETPhotoFunPageList created;
    for (int i = 0; i < n; ++i)
        created.append(factory.createPage(NORMALPAGE));
    push(new ETUndoCommandInsertPages(myModel, created, position + 1, QString()));
    ETUndoManager* undo = ETUndoManager::instance();
    for (int i = 1; i <= n; ++i) {
        ETPhotoFunPage* page = pages->page(position + i);
        if (!page)
            continue;
        const int alignment = pages->alignmentOf(page);
        factory.applyDefaultTemplates(page, myModel->theme(), alignment, 0);
        if (page->type() != NORMALPAGE)
            continue;
        ETTemplate* remembered = alignment == 1 ? myModel->mementoValue(0)
            : alignment == 2                    ? myModel->mementoValue(1)
                                                : nullptr;
        if (remembered)
            undo->setPageTemplates(page, {remembered}, 1, 0);
    }
    return n;
}
