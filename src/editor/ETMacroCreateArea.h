#pragma once

#include "ETMacro.h"
#include "ETPhotoFunPosition.h"

// "Bereich hinzufügen": puts a new empty area of one kind (picture frame,
// text, calendar, placeholder or clipart) onto the first page of the spread
// pages its position covers. The position is kept relative to the first
// page of its spread.
class ETMacroCreateArea : public ETMacro {
public:
    ETMacroCreateArea(ETUndoStack* stack, const ETPhotoFunPosition& position, int areaType);

    ETPhotoFunArea* createdArea() const override { return myCreatedArea; }
    // Adds the area and sets its rectangle; 0 (nothing pushed) for a kind
    // that cannot be created this way.
    int doCoreAction() override;
    QString text() const override;

protected:
    ETPhotoFunPosition myPosition;
    int myAreaType;
    ETPhotoFunArea* myCreatedArea = nullptr;
};
