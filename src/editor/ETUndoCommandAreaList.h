#pragma once

#include "ETUndoCommand.h"

#include <QList>

// Base of the commands that change several areas at once: one snapshot per
// area in list order, before and after. A command folds into the previous
// one of the same id when both hold the same areas in the same order.
class ETUndoCommandAreaList : public ETUndoCommand {
public:
    ETUndoCommandAreaList(const ETPhotoFunAreaList& areas, const QString& text, QUndoCommand* parent);
    // Deletes every snapshot.
    ~ETUndoCommandAreaList() override;

    int id() const override { return 10; }
    bool mergeWith(const QUndoCommand* other) override;

    // The first area, null for an empty list.
    ETPhotoFunArea* area() const override;
    ETPhotoFunAreaList relevantAreas() const override { return myAreas; }
    void restoreStartMemento() override;
    bool hasEndMemento() const override { return !myEndMementos.isEmpty(); }
    void restoreEndMemento() override;
    void createStartMemento() override;
    void createEndMemento() override;

    const ETPhotoFunAreaList& areas() const { return myAreas; }
    const QList<ETMemento*>& startMementos() const { return myStartMementos; }
    const QList<ETMemento*>& endMementos() const { return myEndMementos; }

protected:
    ETPhotoFunAreaList myAreas;
    QList<ETMemento*> myStartMementos;
    QList<ETMemento*> myEndMementos;

private:
    void record(QList<ETMemento*>& mementos);
    void restore(const QList<ETMemento*>& mementos);
};
