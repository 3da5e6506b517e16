/*
 * Keeps its own copy of the shadow settings from construction, so each run applies the same
 * values, whatever the caller does later.
 */
#pragma once

#include "ETUndoCommandArea.h"

#include "ETShadowConfig.h"

// Sets the picture area's shadow.
class ETUndoCommandAreaSetShadow : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetShadow(ETPhotoFunArea* area, const ETShadowConfig& shadow, const QString& text = QString(),
        QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    ETShadowConfig shadow() const { return myShadow; }

private:
    ETShadowConfig myShadow;
};
