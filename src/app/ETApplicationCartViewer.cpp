/*
 * Runs the shared photo viewer on one picture and hands back its result; the effect is read from
 * the viewer separately, after editPicture().
 */
#include "ETApplicationCartViewer.h"

#include "ETBestShowController.h"

void ETApplicationCartViewer::install()
{
    static ETApplicationCartViewer access;
    ETCartViewerAccess::install(&access);
}

QImage ETApplicationCartViewer::editPicture(ETImage* picture)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    // Clears the previous result, which would otherwise pass for this picture's edit.
    viewer->setEditedImage(QImage());
    // 16: the viewer offers editing.
    viewer->start(16, {picture}, nullptr);
    return viewer->editedImage();
}

int ETApplicationCartViewer::editedPictureEffect()
{
    return ETBestShowController::instance()->editedImageEffect();
}
