#pragma once

#include "ETUndoCommandFunModel.h"

// Swaps two spreads: the left pages change places, and the right pages.
class ETUndoCommandSwapPages : public ETUndoCommandFunModel {
public:
    ETUndoCommandSwapPages(ETPhotoFunModel* model, ETPhotoFunPage* leftA, ETPhotoFunPage* rightA, ETPhotoFunPage* leftB,
        ETPhotoFunPage* rightB, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

private:
    ETPhotoFunPage* myLeftA;
    ETPhotoFunPage* myRightA;
    ETPhotoFunPage* myLeftB;
    ETPhotoFunPage* myRightB;
};
