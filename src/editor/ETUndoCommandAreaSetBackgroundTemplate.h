#pragma once

#include "ETUndoCommandArea.h"

class ETTemplate;

// Sets a template into the page background; a null template changes nothing.
class ETUndoCommandAreaSetBackgroundTemplate : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetBackgroundTemplate(
        ETPhotoFunArea* area, ETTemplate* templ, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    ETTemplate* backgroundTemplate() const { return myTemplate; }

private:
    ETTemplate* myTemplate;
};
