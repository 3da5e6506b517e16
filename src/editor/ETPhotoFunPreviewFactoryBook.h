#pragma once

#include "ETPhotoFunPreviewFactoryAbstract.h"

// The preview window of the book preview controller: a canvas view that
// follows the controller's spread.
class ETPhotoFunPreviewFactoryBook : public ETPhotoFunPreviewFactoryAbstract
{
public:
    ETPhotoFunPreviewFactoryBook();

    QWidget* createView(QWidget* parent, ETPhotoFunPreviewControllerAbstract* controller) override;
};
