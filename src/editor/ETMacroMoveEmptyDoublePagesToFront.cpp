/*
 * Looks behind the page's spread for a spread without content and pushes a single command that
 * moves it; when there is none, it offers to add pages and searches once more. The result is 1
 * only once the move is pushed; every early exit answers 0, even the one after pages were added.
 */
#include "ETMacroMoveEmptyDoublePagesToFront.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETRequesterController.h"
#include "ETUndoCommandMovePages.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QObject>

ETMacroMoveEmptyDoublePagesToFront::ETMacroMoveEmptyDoublePagesToFront(ETUndoStack* stack, ETPhotoFunPage* page)
    : ETMacro(stack)
    , myPage(page)
{
}

QString ETMacroMoveEmptyDoublePagesToFront::text() const
{
    return QObject::tr("Leere Doppelseite nach vorne holen");
}

ETFotoBookPageBundle* ETMacroMoveEmptyDoublePagesToFront::emptySpreadAfterPage(ETPhotoFunModel* model) const
{
    for (ETFotoBookPageBundle* bundle = model->nextBundle(myPage); bundle; bundle = model->nextBundle(bundle)) {
        if (!bundle->areas(CONTENTAREAS, 2).isEmpty())
            continue;
        // The first spread without content decides: if one of its pages is not a normal page the
        // answer is null, and later spreads are not tried.
        return bundle->pages().allNormalPages() ? bundle : nullptr;
    }
    return nullptr;
}

int ETMacroMoveEmptyDoublePagesToFront::doCoreAction()
{
    ETPhotoFunModel* model = myPage && myPage->model() ? myPage->model()->model() : nullptr;
    if (!model || !myPage->buddies())
        return 0;
    ETFotoBookPageBundle* empty = emptySpreadAfterPage(model);
    if (!empty) {
        // A full book gets no pages more: said, rather than doing nothing.
        if (model->numberOfPages() >= model->productType().maxNumOfPages()) {
            ETRequesterController::instance()->noMorePages(model->productType().maxNumOfPages());
            return 0;
        }
        if (!ETRequesterController::instance()->askAddMorePages())
            return 0;
        ETUndoManager::instance()->pages()->addPageStep(model, 1);
        // The first search found nothing, so the spreads are walked again to reach the new pages;
        // a second miss gives up rather than asking again.
        empty = emptySpreadAfterPage(model);
        if (!empty)
            return 0;
    }
    push(new ETUndoCommandMovePages(model, empty, myPage->buddies(), QString()));
    return 1;
}
