/*
 * Supplies the book preview with a canvas view that is fed by the shared book controller's
 * bundleChanged signal.
 */
#include "ETPhotoFunPreviewFactoryBook.h"

#include "ETGraphicsPagesView.h"
#include "ETPhotoFunPreviewControllerBook.h"

ETPhotoFunPreviewFactoryBook::ETPhotoFunPreviewFactoryBook()
    : ETPhotoFunPreviewFactoryAbstract(ETPhotoFunPreviewControllerBook::instance())
{
}

QWidget* ETPhotoFunPreviewFactoryBook::createView(QWidget* parent, ETPhotoFunPreviewControllerAbstract* controller)
{
    auto* view = new ETGraphicsPagesView(parent);
    view->setObjectName(QStringLiteral("previewView"));
    view->setRenderFlags(ViewRenderFlags);
    view->setInteractive(false);
    setBackgroundGradient(view, QPoint(0, 1000), QPoint(0, 0));
    // The controller's present spread is not handed over here; the view gets the first one
    // announced after this connection. Without a controller it stays unconnected.
    if (controller)
        QObject::connect(controller, &ETPhotoFunPreviewControllerAbstract::bundleChanged, view,
                         &ETGraphicsPagesView::setPageBundle);
    return view;
}
