/*
 * Gives page commands undo and redo by snapshot: the page writes a memento for the state before
 * and after the change, and restoring hands the matching one back to it. A null page turns each of
 * these steps into a no-op.
 */
#include "ETUndoCommandPage.h"

#include "ETMementoPage.h"
#include "ETPhotoFunPage.h"

ETUndoCommandPage::ETUndoCommandPage(ETPhotoFunPage* page, const QString& text, QUndoCommand* parent)
    : ETUndoCommand(text, parent, nullptr)
    , myPage(page)
{
}

ETUndoCommandPage::~ETUndoCommandPage()
{
    delete myStartMemento;
    delete myEndMemento;
}

ETPhotoFunPage* ETUndoCommandPage::firstPageOfSpread(ETPhotoFunPage* page)
{
    return page ? page->firstPageOfSpread() : nullptr;
}

void ETUndoCommandPage::restoreStartMemento()
{
    if (myPage)
        myPage->restoreMemento(myStartMemento);
}

void ETUndoCommandPage::restoreEndMemento()
{
    if (myPage)
        myPage->restoreMemento(myEndMemento);
}

void ETUndoCommandPage::createStartMemento()
{
    if (!myPage)
        return;
    // A repeated call replaces the earlier snapshot, so the command owns at most one of each kind.
    delete myStartMemento;
    myStartMemento = myPage->createMemento();
    keepSubjectsOf(myStartMemento);
}

void ETUndoCommandPage::createEndMemento()
{
    if (!myPage)
        return;
    delete myEndMemento;
    myEndMemento = myPage->createMemento();
    keepSubjectsOf(myEndMemento);
}
