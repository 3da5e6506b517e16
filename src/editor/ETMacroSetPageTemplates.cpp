#include "ETMacroSetPageTemplates.h"

#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETTemplate.h"
#include "ETUndoManager.h"

#include <QObject>

ETMacroSetPageTemplates::ETMacroSetPageTemplates(ETUndoStack* stack, ETPhotoFunPage* page,
                                                 const QList<ETTemplate*>& templates, int insertionStrategy,
                                                 int flags)
    : ETMacro(stack)
    , myPage(page)
    , myTemplates(templates)
    , myStrategy(insertionStrategy)
    , myFlags(flags)
{
    myTemplates.removeAll(nullptr);
}

QString ETMacroSetPageTemplates::text() const
{
    return QObject::tr("Templates setzen");
}

int ETMacroSetPageTemplates::doCoreAction()
{
    if (!myPage || !myPage->model() || !myPage->model()->model())
        return 0;
    int result = 1;
    for (ETTemplate* templ : myTemplates) {
        myPlaced.clear();
        if (!place(templ, myPage))
            result = 0;
    }
    return result;
}

int ETMacroSetPageTemplates::place(ETTemplate* templ, ETPhotoFunPage* start)
{
    if (!templ || !start)
        return 1;
    if (myPlaced.contains({start, templ}))
        return 1;
    myPlaced.insert({start, templ});
    ETPhotoFunPageListModel* pages = myPage->model();
    const int strategy = pages->effectiveStrategy(myStrategy, templ, start);
    // Logs an unknown strategy and answers this page alone.
    const QPair<ETPhotoFunPage*, ETPhotoFunPage*> range = pages->pageRangeForStrategy(strategy, start);
    ETUndoManager* undo = ETUndoManager::instance();
    undo->setTemplateForAllNormalPages(pages->model(), templ, strategy);
    bool ok = true;
    const int first = pages->indexOf(range.first);
    const int last = pages->indexOf(range.second);
    for (int i = first; first >= 0 && i <= last; ++i) {
        ETPhotoFunPage* page = pages->page(i);
        if (!page || ETPhotoFunPageListModel::strategyExcludes(strategy, pages->alignmentOf(page)))
            continue;
        if (!undo->setTemplates(page, {templ}, myFlags))
            ok = false;
    }
    ETTemplate* next = templ->nextTemplate();
    if (!next)
        return ok ? 1 : 0;
    if (!ok)
        return 0;
    if (templ->isJoined())
        return place(next, start);
    ETPhotoFunPage* following = pages->nextPage(start);
    if (!following)
        return 1;
    return place(next, following);
}
