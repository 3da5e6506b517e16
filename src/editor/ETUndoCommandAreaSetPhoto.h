/*
 * Keeps the image until the command runs, as a plain pointer this class never deletes, so it must
 * outlive every run.
 */
#pragma once

#include "ETUndoCommandArea.h"

class ETImage;

// Puts the picture into the picture area.
class ETUndoCommandAreaSetPhoto : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetPhoto(
        ETPhotoFunArea* area, ETImage* image, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    ETImage* image() const { return myImage; }

private:
    ETImage* myImage;
};
