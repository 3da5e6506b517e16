#include "ETUndoStack.h"

#include "ETMementoArea.h"
#include "ETMementoModel.h"
#include "ETMementoPage.h"
#include "ETMementoPageBundle.h"
#include "ETMementoPageListModel.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETUndoCommand.h"

#include <QSet>

ETUndoStack::ETUndoStack(QObject* parent)
    : QUndoStack(parent)
{
}

ETUndoStack::~ETUndoStack()
{
    clear();
}

void ETUndoStack::push(ETUndoCommand* command)
{
    if (!command)
        return;
    command->setStack(this);
    command->setRun(myRun);
    if (myOpenMacros == 0 && command->pushesFurtherCommands()) {
        // Outside a bracket, the commands it pushes while it first runs would
        // become entries of their own before it, and undoing it alone would
        // leave them done.
        beginMacro(command->text());
        QUndoStack::push(command);
        endMacro();
        return;
    }
    if (myOpenMacros == 0)
        beforeNewEntry();
    QUndoStack::push(command);
}

void ETUndoStack::beginMacro(const QString& text)
{
    if (myOpenMacros == 0)
        beforeNewEntry();
    ++myOpenMacros;
    QUndoStack::beginMacro(text);
}

void ETUndoStack::endMacro()
{
    if (myOpenMacros > 0)
        --myOpenMacros;
    QUndoStack::endMacro();
}

void ETUndoStack::beginRun(int run)
{
    myRun = run >= 0 ? run : ++myLastGestureRun;
}

void ETUndoStack::endRun()
{
    myRun = NoRun;
}

void ETUndoStack::beforeNewEntry()
{
    if (!myBeforeNewEntry || myInBeforeNewEntry)
        return;
    myInBeforeNewEntry = true;
    myBeforeNewEntry();
    myInBeforeNewEntry = false;
}

void ETUndoStack::clear()
{
    // Clearing drops an open bracket too.
    myOpenMacros = 0;
    QUndoStack::clear();
    deleteDetachedSubjects();
    emit cleared();
}

void ETUndoStack::keepArea(ETPhotoFunArea* area)
{
    if (!area)
        return;
    myAreas.insert(area, QPointer<ETPhotoFunArea>(area));
    // The pages of its document are where it may lie when the stack is cleared.
    if (ETPhotoFunPage* page = area->page())
        keepPageList(page->model());
}

void ETUndoStack::keepPage(ETPhotoFunPage* page)
{
    if (!page)
        return;
    myPages.insert(page, QPointer<ETPhotoFunPage>(page));
    keepPageList(page->model());
}

void ETUndoStack::keepPageList(ETPhotoFunPageListModel* pageList)
{
    if (pageList)
        myPageLists.insert(pageList, QPointer<ETPhotoFunPageListModel>(pageList));
}

void ETUndoStack::keepSubjectsOf(const ETMemento* memento)
{
    if (!memento)
        return;
    if (const auto* area = qobject_cast<const ETMementoArea*>(memento)) {
        keepArea(area->area());
    } else if (const auto* page = qobject_cast<const ETMementoPage*>(memento)) {
        keepPage(page->page());
        for (const ETMemento* areaMemento : page->areaMementos())
            keepSubjectsOf(areaMemento);
    } else if (const auto* bundle = qobject_cast<const ETMementoPageBundle*>(memento)) {
        for (const ETMemento* pageMemento : bundle->pageMementos())
            keepSubjectsOf(pageMemento);
    } else if (const auto* list = qobject_cast<const ETMementoPageListModel*>(memento)) {
        keepPageList(list->pageListModel());
        for (const ETMemento* pageMemento : list->pageMementos())
            keepSubjectsOf(pageMemento);
    } else if (const auto* model = qobject_cast<const ETMementoModel*>(memento)) {
        keepSubjectsOf(model->pageListMemento());
    }
}

int ETUndoStack::changingStepsBelow(int index) const
{
    int steps = 0;
    for (int i = 0; i < index && i < count(); ++i)
        steps += holdsChange(command(i)) ? 1 : 0;
    return steps;
}

bool ETUndoStack::holdsChange(const QUndoCommand* entry)
{
    if (!entry)
        return false;
    // A command of the editor is a change; a bracket only through what it holds.
    if (dynamic_cast<const ETUndoCommand*>(entry))
        return true;
    for (int i = 0; i < entry->childCount(); ++i) {
        if (holdsChange(entry->child(i)))
            return true;
    }
    return false;
}

void ETUndoStack::emitRelevantPageAndAreasChanged(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas)
{
    if (!page && areas.isEmpty())
        return;
    emit relevantPageAndAreasChanged(page, areas);
}

void ETUndoStack::deleteDetachedSubjects()
{
    // Every page still alive that the kept areas could lie on.
    QSet<ETPhotoFunPage*> livePages;
    for (const QPointer<ETPhotoFunPageListModel>& list : std::as_const(myPageLists)) {
        if (!list)
            continue;
        for (ETPhotoFunPage* page : list->pages())
            livePages.insert(page);
    }
    ETPhotoFunPageList detachedPages;
    for (const QPointer<ETPhotoFunPage>& page : std::as_const(myPages)) {
        if (!page)
            continue;
        livePages.insert(page.data());
        // A page whose document is gone was in no page list any more (the
        // document deletes the pages it holds); a page of no document is
        // none of the stack's business.
        if (page->model() && (!myPageLists.value(page->model()) || !page->model()->contains(page.data())))
            detachedPages.append(page.data());
    }
    ETPhotoFunAreaList detachedAreas;
    for (const QPointer<ETPhotoFunArea>& area : std::as_const(myAreas)) {
        // A page background belongs to its page.
        if (!area || area->isBackground())
            continue;
        const bool placed = std::any_of(livePages.cbegin(), livePages.cend(),
            [&area](ETPhotoFunPage* page) { return page->areas().contains(area.data()); });
        if (!placed)
            detachedAreas.append(area.data());
    }
    myAreas.clear();
    myPages.clear();
    myPageLists.clear();
    for (ETPhotoFunArea* area : detachedAreas)
        delete area;
    // A detached page deletes the areas still on it.
    for (ETPhotoFunPage* page : detachedPages)
        delete page;
}
