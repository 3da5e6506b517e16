/*
 * Gives the cart neutral answers while no access is installed, and reaches the installed one. The
 * base class's own method bodies are those answers, so an access that overrides only some methods
 * falls back to them for the rest. Only the slideshow has no default and must be supplied by each
 * concrete class.
 */
#include "ETCartAccess.h"

#include "ETInstalledService.h"

namespace {

class ETCartAccessNone : public ETCartAccess
{
public:
    ETItemDVD* currentSlideshow() override { return nullptr; }
};

using ETCartAccessService = ETInstalledService<ETCartAccess, ETCartAccessNone>;

} // namespace

ETCartAccess::~ETCartAccess() = default;

ETProductAbstract* ETCartAccess::printsProduct()
{
    return nullptr;
}

int ETCartAccess::printsAmount()
{
    // This looks like a real amount, so a caller must test printsProduct for null to learn whether
    // there is anything to add.
    return 1;
}

int ETCartAccess::printsCropType()
{
    return 1;
}

QImage ETCartAccess::editPicture(ETImage*)
{
    return QImage();
}

int ETCartAccess::editedPictureEffect()
{
    return 0;
}

void ETCartAccess::gotoFotoMode(int)
{
}

void ETCartAccess::changeTo(int)
{
}

void ETCartAccess::raiseHomePage()
{
}

void ETCartAccess::openInEditor(ETPhotoFunModel*)
{
}

bool ETCartAccess::orderWayDialog(ETOrderSource*)
{
    return false;
}

int ETCartAccess::runOrderWizard()
{
    return -1;
}

ETCartAccess* ETCartAccess::instance()
{
    return ETCartAccessService::instance();
}

void ETCartAccess::install(ETCartAccess* access)
{
    ETCartAccessService::install(access);
}
