/*
 * Passes each picture request on and keeps no state: viewing and editing go to the shared photo
 * viewer, searching and downloading to the online services.
 */
#include "ETApplicationPictureAccess.h"

#include "ETBestShowController.h"
#include "ETFactoryDialogOnlineServices.h"
#include "ETOnlineService.h"

namespace {

// The photo viewer's feature bit for editing the picture's metadata (XMP).
constexpr int ViewerFeatureXMP = 16;

} // namespace

void ETApplicationPictureAccess::install()
{
    // Static, because install() receives its address, which has to stay valid after this function
    // returns.
    static ETApplicationPictureAccess access;
    ETPictureAccess::install(&access);
}

void ETApplicationPictureAccess::showInViewer(int features, const QList<ETImage*>& pictures, ETImage* start)
{
    ETBestShowController::instance()->start(features, pictures, start);
}

QImage ETApplicationPictureAccess::editPicture(ETImage* picture)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    // The image is read from the same viewer once start() has returned, so these two calls must
    // keep their order.
    viewer->start(ViewerFeatureXMP, QList<ETImage*> {picture}, nullptr);
    return viewer->editedImage();
}

void ETApplicationPictureAccess::openOnlineSearch(ETImage* picture)
{
    ETFactoryDialogOnlineServices::showSearchDialog(picture, nullptr);
}

bool ETApplicationPictureAccess::downloadFile(const QString& url, const QString& file)
{
    return ETOnlineService::downloadFile(url, file);
}
