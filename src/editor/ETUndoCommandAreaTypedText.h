#pragma once

#include "ETUndoCommandArea.h"

class ETMementoArea;

// What the user typed into a text area, as one step of the history: typing
// goes straight into the area's document, so the command starts from the
// snapshot taken when the typing began and ends with the area as it is when
// the typing ends. Running it changes nothing; undo puts the text (and the
// box that grew with it) back as it was before the typing, redo as it was
// after it.
class ETUndoCommandAreaTypedText : public ETUndoCommandArea {
public:
    // Takes the snapshot over.
    ETUndoCommandAreaTypedText(ETPhotoFunArea* area, ETMementoArea* before, const QString& text = QString(),
                               QUndoCommand* parent = nullptr);

    // Each spell of typing stays a step of its own: one alone in its bracket
    // would otherwise fold into the typing before it on the same area.
    int id() const override { return -1; }
    // Keeps the snapshot of the typing's beginning.
    void createStartMemento() override;
    void doCoreAction() override {}
};
