/*
 * Supplies the answers given while no access is installed: empty actions, a null image and false.
 * Because these bodies exist, an implementation may override just some methods; instance and
 * install only forward to ETInstalledService.
 */
#include "ETPictureAccess.h"

#include "ETInstalledService.h"

namespace {

using ETPictureAccessService = ETInstalledService<ETPictureAccess, ETPictureAccess>;

} // namespace

ETPictureAccess::~ETPictureAccess() = default;

void ETPictureAccess::showInViewer(int, const QList<ETImage*>&, ETImage*)
{
}

QImage ETPictureAccess::editPicture(ETImage*)
{
    return QImage();
}

void ETPictureAccess::openOnlineSearch(ETImage*)
{
}

bool ETPictureAccess::downloadFile(const QString&, const QString&)
{
    return false;
}

ETPictureAccess* ETPictureAccess::instance()
{
    return ETPictureAccessService::instance();
}

void ETPictureAccess::install(ETPictureAccess* access)
{
    ETPictureAccessService::install(access);
}
