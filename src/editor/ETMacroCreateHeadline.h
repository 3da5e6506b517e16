#pragma once

#include "ETMacro.h"

#include <QColor>
#include <QString>

class ETPhotoFunPage;

// "Überschrift erzeugen": frees a band of 20 mm at the top of the page by
// squeezing every area of the page into the rest of its height (when any
// reaches into the band), then puts a centred text area with the text there.
class ETMacroCreateHeadline : public ETMacro {
public:
    ETMacroCreateHeadline(ETUndoStack* stack, ETPhotoFunPage* page, const QString& text, const QColor& colour);

    int doCoreAction() override;
    QString text() const override;

    // The band at the top of the page, in tenths of a millimetre.
    static constexpr int Band = 200;

private:
    ETPhotoFunPage* myPage;
    QString myText;
    QColor myColour;
};
