/*
 * Leads from the cart page into the modes, the editor, the order-way question and the order
 * wizard. Opening a cart line's product does more than forward: the editor's document is marked as
 * coming from the cart and its copies are remembered in the cart intake. editsCartProduct() later
 * relies on that mark.
 */
#include "ETApplicationCartNavigation.h"

#include "ETApplicationCartIntake.h"
#include "ETApplicationController.h"
#include "ETOrderWizard.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDialogFactory.h"
#include "ETRoot.h"
#include "ETWizardFactoryApplication.h"

#include <memory>

void ETApplicationCartNavigation::install()
{
    static ETApplicationCartNavigation navigation;
    ETCartNavigation::install(&navigation);
}

void ETApplicationCartNavigation::gotoFotoMode(int productGroup)
{
    ETApplicationController::instance()->gotoFotoMode(static_cast<ETProductGroup>(productGroup));
}

void ETApplicationCartNavigation::changeTo(int mode)
{
    ETApplicationController::instance()->changeTo(mode);
}

void ETApplicationCartNavigation::raiseHomePage()
{
    ETApplicationController::instance()->raiseHomePage();
}

void ETApplicationCartNavigation::openInEditor(ETPhotoFunModel* model, int amount)
{
    // The check that follows compares the editor's document with the model, so it has to come
    // after this call has handed the model over.
    ETApplicationController::instance()->openInEditor(model);
    // A cart line's product: leaving the editor puts it back, never drops it.
    if (model && ETPhotoFunController::instance()->photoFunModel() == model) {
        // The intake keeps the line's amount only while this mark is set and the editor still
        // holds the same document: a line of 3 copies returns with 3, without the mark it would
        // return with 1.
        ETPhotoFunController::instance()->markDocumentFromCart();
        // It goes back with as many copies as its line had.
        ETApplicationCartIntake::rememberCopies(model, amount);
    }
}

bool ETApplicationCartNavigation::editsCartProduct(const ETPhotoFunModel* model)
{
    // Asking must not build the editor; when none was made, no cart product can be in it and the
    // answer is false.
    const ETPhotoFunController* editor = ETPhotoFunController::instanceIfMade();
    return model && editor && editor->photoFunModel() == model && editor->holdsProduct()
        && editor->documentFromCart();
}

bool ETApplicationCartNavigation::orderWayDialog(ETOrderSource* answer)
{
    bool newsletter = false;
    return ETPhotoFunDialogFactory::instance()->orderWayDialog(answer, &newsletter);
}

int ETApplicationCartNavigation::runOrderWizard()
{
    // The wizard is owned here and deleted on return; without one the result is -1.
    std::unique_ptr<ETOrderWizard> wizard(ETRoot::wizardFactory()->createWizard());
    if (!wizard)
        return -1;
    return wizard->exec();
}
