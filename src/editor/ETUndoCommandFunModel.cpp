/*
 * Takes snapshots of the whole document before and after a change and puts them back on undo and
 * redo. Derived commands supply the change itself in doCoreAction. The two snapshots belong to the
 * command, and without a document none are taken or restored.
 */
#include "ETUndoCommandFunModel.h"

#include "ETMementoModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelCalendar.h"

ETUndoCommandFunModel::ETUndoCommandFunModel(ETPhotoFunModel* model, const QString& text, QUndoCommand* parent)
    : ETUndoCommand(text, parent, nullptr)
    , myModel(model)
{
}

ETUndoCommandFunModel::~ETUndoCommandFunModel()
{
    delete myStartMemento;
    delete myEndMemento;
}

ETPhotoFunPageListModel* ETUndoCommandFunModel::pageListModel() const
{
    // The assertion stops debug builds only; a release build goes on and returns null.
    Q_ASSERT_X(myModel, "ETUndoCommandFunModel::pageListModel", "model ist NULL");
    return myModel ? myModel->pageListModel() : nullptr;
}

ETPhotoFunModelCalendar* ETUndoCommandFunModel::calendarModel() const
{
    return qobject_cast<ETPhotoFunModelCalendar*>(myModel);
}

void ETUndoCommandFunModel::restoreStartMemento()
{
    if (myModel)
        myModel->restoreMemento(myStartMemento);
}

void ETUndoCommandFunModel::restoreEndMemento()
{
    if (myModel)
        myModel->restoreMemento(myEndMemento);
}

void ETUndoCommandFunModel::createStartMemento()
{
    if (!myModel)
        return;
    // A repeated call replaces the earlier snapshot, which would otherwise leak.
    delete myStartMemento;
    myStartMemento = myModel->createMemento();
    keepSubjectsOf(myStartMemento);
}

void ETUndoCommandFunModel::createEndMemento()
{
    if (!myModel)
        return;
    delete myEndMemento;
    myEndMemento = myModel->createMemento();
    keepSubjectsOf(myEndMemento);
}
