#pragma once

#include "ETFactory.h"

class ETPhotoFunPreviewControllerAbstract;
class QDialog;
class QWidget;

// Builds the full-screen preview window: the view of the spread, the page
// numbers and the five navigation buttons, wired to the preview controller.
class ETPhotoFunPreviewFactoryAbstract : public ETFactory
{
public:
    // The render flags of the preview's canvas view.
    static constexpr int ViewRenderFlags = 0x3803000;

    explicit ETPhotoFunPreviewFactoryAbstract(ETPhotoFunPreviewControllerAbstract* controller);

    // The window (without parent, owned by the caller).
    QDialog* createWindow();
    virtual QWidget* createView(QWidget* parent, ETPhotoFunPreviewControllerAbstract* controller);
};
