/*
 * Holds the zoom factor for the area; the factor is handed on as given, with no range check in
 * this class.
 */
#pragma once

#include "ETUndoCommandArea.h"

// Zooms the picture by the factor.
class ETUndoCommandAreaZoomBy : public ETUndoCommandArea {
public:
    ETUndoCommandAreaZoomBy(
        ETPhotoFunArea* area, double factor, const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 3; }
    void doCoreAction() override;

    double factor() const { return myFactor; }

private:
    double myFactor;
};
