#pragma once

#include "ETMacroCreateArea.h"

#include <QColor>
#include <QString>

// "Textbereich hinzufügen": a new text area with its text, formatted as a
// whole with the alignment, the font size (in points) and the colour.
class ETMacroCreateAndFillTextArea : public ETMacroCreateArea {
public:
    ETMacroCreateAndFillTextArea(ETUndoStack* stack, const ETPhotoFunPosition& position, const QString& text,
                                 int fontSize, int alignment, const QColor& colour);

    // Creates the area and sets its text; the formats go to the text item
    // (without an item or with an invalid colour the text stays unformatted).
    int doCoreAction() override;
    QString text() const override;

private:
    QString myText;
    int myFontSize;
    int myAlignment;
    QColor myColour;
};
