/*
 * Connects the cart to the rest of the program by forwarding its questions and requests to the
 * mode controllers, the photo viewer and the dialog and wizard factories. It keeps no state of its
 * own, so each answer reflects the controllers at the moment of the call. Editing a picture takes
 * two calls in order: editPicture() first, then editedPictureEffect(), which reads from the same
 * shared viewer.
 */
#include "ETApplicationCartAccess.h"

#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETDVDModeController.h"
#include "ETFotoModeController.h"
#include "ETOrderWizard.h"
#include "ETPhotoFunDialogFactory.h"
#include "ETRoot.h"
#include "ETWizardFactoryApplication.h"

#include <memory>

void ETApplicationCartAccess::install()
{
    static ETApplicationCartAccess access;
    ETCartAccess::install(&access);
}

ETItemDVD* ETApplicationCartAccess::currentSlideshow()
{
    return ETDVDModeController::instance()->slideshow();
}

ETProductAbstract* ETApplicationCartAccess::printsProduct()
{
    return ETFotoModeController::instance()->currentProduct();
}

int ETApplicationCartAccess::printsAmount()
{
    return ETFotoModeController::instance()->currentAmount();
}

int ETApplicationCartAccess::printsCropType()
{
    return ETFotoModeController::instance()->currentCropType();
}

QImage ETApplicationCartAccess::editPicture(ETImage* picture)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    // The viewer is shared and keeps its last result, so it is emptied first; otherwise an earlier
    // picture's edit could be returned for this one.
    viewer->setEditedImage(QImage());
    // 16: the viewer offers editing.
    viewer->start(16, {picture}, nullptr);
    // Read as soon as start() returns, so only an edit stored by then counts.
    return viewer->editedImage();
}

int ETApplicationCartAccess::editedPictureEffect()
{
    return ETBestShowController::instance()->editedImageEffect();
}

void ETApplicationCartAccess::gotoFotoMode(int productGroup)
{
    ETApplicationController::instance()->gotoFotoMode(static_cast<ETProductGroup>(productGroup));
}

void ETApplicationCartAccess::changeTo(int mode)
{
    ETApplicationController::instance()->changeTo(mode);
}

void ETApplicationCartAccess::raiseHomePage()
{
    ETApplicationController::instance()->raiseHomePage();
}

void ETApplicationCartAccess::openInEditor(ETPhotoFunModel* model)
{
    ETApplicationController::instance()->openInEditor(model);
}

bool ETApplicationCartAccess::orderWayDialog(ETOrderSource* answer)
{
    // The dialog needs a place for its newsletter answer; that answer is dropped here and only the
    // order way reaches the caller.
    bool newsletter = false;
    return ETPhotoFunDialogFactory::instance()->orderWayDialog(answer, &newsletter);
}

int ETApplicationCartAccess::runOrderWizard()
{
    // The caller owns the wizard the factory makes, so it is deleted when this method returns,
    // after its result was taken; -1 means no wizard was made.
    std::unique_ptr<ETOrderWizard> wizard(ETRoot::wizardFactory()->createWizard());
    if (!wizard)
        return -1;
    return wizard->exec();
}
