#pragma once

#include "ETUndoCommand.h"

class ETMementoPage;

// Base of the commands that change one page as a whole: the snapshots are
// page snapshots (page type, background, every area). Reports its page.
class ETUndoCommandPage : public ETUndoCommand {
public:
    ETUndoCommandPage(ETPhotoFunPage* page, const QString& text, QUndoCommand* parent);
    // Deletes both snapshots.
    ~ETUndoCommandPage() override;

    ETPhotoFunPage* relevantPage() const override { return myPage; }
    void restoreStartMemento() override;
    bool hasEndMemento() const override { return myEndMemento != nullptr; }
    void restoreEndMemento() override;
    void createStartMemento() override;
    void createEndMemento() override;

    ETPhotoFunPage* page() const { return myPage; }
    ETMementoPage* startMemento() const { return myStartMemento; }
    ETMementoPage* endMemento() const { return myEndMemento; }

    // The first page of the spread that shows the page (the page itself
    // without a spread).
    static ETPhotoFunPage* firstPageOfSpread(ETPhotoFunPage* page);

protected:
    ETPhotoFunPage* myPage;
    ETMementoPage* myStartMemento = nullptr;
    ETMementoPage* myEndMemento = nullptr;
};
