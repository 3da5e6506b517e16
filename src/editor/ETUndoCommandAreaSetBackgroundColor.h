/*
 * Declares the undoable change of a text area's background colour.
 */
#pragma once

#include "ETUndoCommandArea.h"

#include <QColor>

// Sets the text area's background colour.
class ETUndoCommandAreaSetBackgroundColor : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetBackgroundColor(
        ETPhotoFunArea* area, const QColor& colour, const QString& text = QString(), QUndoCommand* parent = nullptr);

    // ETUndoCommandAreaList also returns 10, but the cast in mergeWith() refuses a command of that
    // family.
    int id() const override { return 10; }
    void doCoreAction() override;

    QColor colour() const { return myColour; }

private:
    QColor myColour;
};
