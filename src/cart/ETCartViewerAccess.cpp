/*
 * Lets the cart ask for picture editing whether or not a viewer is installed. The defaults behave
 * like an edit that changed nothing, so callers can treat both cases alike by testing for a null
 * image.
 */
#include "ETCartViewerAccess.h"

#include "ETInstalledService.h"

namespace {

class ETCartViewerAccessNone final : public ETCartViewerAccess
{
};

using ETCartViewerAccessService = ETInstalledService<ETCartViewerAccess, ETCartViewerAccessNone>;

} // namespace

ETCartViewerAccess::~ETCartViewerAccess() = default;

QImage ETCartViewerAccess::editPicture(ETImage*)
{
    return QImage();
}

int ETCartViewerAccess::editedPictureEffect()
{
    return 0;
}

ETCartViewerAccess* ETCartViewerAccess::instance()
{
    return ETCartViewerAccessService::instance();
}

void ETCartViewerAccess::install(ETCartViewerAccess* access)
{
    ETCartViewerAccessService::install(access);
}
