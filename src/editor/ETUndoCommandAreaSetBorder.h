/*
 * Declares the undoable change of one area's border, holding the width and colour until the
 * command runs and keeping the base class's merge id.
 */
#pragma once

#include "ETUndoCommandArea.h"

#include <QColor>

// Sets the border colour and width.
class ETUndoCommandAreaSetBorder : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetBorder(ETPhotoFunArea* area, int width, const QColor& colour, const QString& text = QString(),
        QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    int width() const { return myWidth; }
    QColor colour() const { return myColour; }

private:
    int myWidth;
    QColor myColour;
};
