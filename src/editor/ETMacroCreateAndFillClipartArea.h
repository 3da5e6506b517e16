#pragma once

#include "ETMacroCreateArea.h"

class ETAbstractDecoration;

// "Clipart hinzufügen": a new clipart area showing the decoration.
class ETMacroCreateAndFillClipartArea : public ETMacroCreateArea {
public:
    ETMacroCreateAndFillClipartArea(ETUndoStack* stack, const ETPhotoFunPosition& position,
                                    ETAbstractDecoration* decoration);

    int doCoreAction() override;
    QString text() const override;

private:
    ETAbstractDecoration* myDecoration;
};
