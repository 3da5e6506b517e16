/*
 * Keeps the lock flag beside the page snapshots and writes it after the base restore, on undo and
 * redo alike.
 */
#include "ETUndoCommandPageLock.h"

#include "ETPhotoFunPage.h"

ETUndoCommandPageLock::ETUndoCommandPageLock(ETPhotoFunPage* page, int lock, const QString& text, QUndoCommand* parent)
    : ETUndoCommandPage(firstPageOfSpread(page), text, parent)
    , myLock(lock)
{
}

void ETUndoCommandPageLock::doCoreAction()
{
    if (!myPage)
        return;
    // Read before setLocked() overwrites it; going from 0 to 1, undo writes 0 and redo writes 1.
    myPreviousLock = myPage->locked();
    myPage->setLocked(myLock);
}

void ETUndoCommandPageLock::restoreStartMemento()
{
    ETUndoCommandPage::restoreStartMemento();
    if (myPage)
        myPage->setLocked(myPreviousLock);
}

void ETUndoCommandPageLock::restoreEndMemento()
{
    ETUndoCommandPage::restoreEndMemento();
    if (myPage)
        myPage->setLocked(myLock);
}
