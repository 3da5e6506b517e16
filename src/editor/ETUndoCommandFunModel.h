#pragma once

#include "ETUndoCommand.h"

class ETMementoModel;
class ETPhotoFunModel;
class ETPhotoFunModelCalendar;
class ETPhotoFunPageListModel;

// Base of the commands that change the structure of a whole document (its
// pages, dates, default templates): the snapshots span the whole document.
// Reports nothing.
class ETUndoCommandFunModel : public ETUndoCommand {
public:
    ETUndoCommandFunModel(ETPhotoFunModel* model, const QString& text, QUndoCommand* parent);
    // Deletes both snapshots.
    ~ETUndoCommandFunModel() override;

    void restoreStartMemento() override;
    bool hasEndMemento() const override { return myEndMemento != nullptr; }
    void restoreEndMemento() override;
    void createStartMemento() override;
    void createEndMemento() override;

    ETPhotoFunModel* model() const { return myModel; }
    // The document's page list (the document must not be null).
    ETPhotoFunPageListModel* pageListModel() const;
    // The document as a calendar; null for any other document.
    ETPhotoFunModelCalendar* calendarModel() const;
    ETMementoModel* startMemento() const { return myStartMemento; }
    ETMementoModel* endMemento() const { return myEndMemento; }

protected:
    ETPhotoFunModel* myModel;
    ETMementoModel* myStartMemento = nullptr;
    ETMementoModel* myEndMemento = nullptr;
};
