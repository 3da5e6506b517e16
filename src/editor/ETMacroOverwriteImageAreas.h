#pragma once

#include "ETMacro.h"

#include <QList>

class ETImage;
class ETPhotoFunArea;
class ETPhotoFunModel;
class ETProgressDialogController;

// "Bilder einfügen": the pictures into the picture frames from the start
// area (or the start page's first frame) on, over the pictures they show.
class ETMacroOverwriteImageAreas : public ETMacro {
public:
    ETMacroOverwriteImageAreas(ETUndoStack* stack, ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                               const QList<ETImage*>& pictures, ETProgressDialogController* progress);

    int doCoreAction() override;
    QString text() const override;

private:
    ETPhotoFunModel* myModel;
    int myStartPage;
    ETPhotoFunArea* myStartArea;
    QList<ETImage*> myPictures;
    ETProgressDialogController* myProgress;
};
