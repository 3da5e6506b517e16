/*
 * Answers the action layer's questions about the running program by passing each one to a
 * process-wide controller or panel; the object itself holds no data. Commands reach their target
 * through receiver(), which may build the editor on the way, while existingReceiver() first checks
 * whether the editor is there and only then falls through to receiver(). install() has to run
 * before this context can be reached through the base class.
 */
#include "ETApplicationActionContext.h"

#include "ETApplicationController.h"
#include "ETAutoLayoutController.h"
#include "ETDVDModeController.h"
#include "ETFotoModeController.h"
#include "ETHeadlineController.h"
#include "ETLeftSideController.h"
#include "ETMainWindow.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPreferencesDialogLauncher.h"
#include "ETQualityLight.h"
#include "ETSearchImageController.h"
#include "ETTemplateSelectionControllerBackgrounds.h"
#include "ETTemplateSelectionControllerLayouts.h"

QObject* ETApplicationActionContext::receiver(Receiver kind) const
{
    switch (kind) {
    case ApplicationController:
        return ETApplicationController::instance();
    // The editor's commands go to its command object.
    case EditorController:
        return ETPhotoFunController::instance()->commands();
    // The choosers belong to the editor's panels: the editor is built (and
    // with it the choosers, in their order) before one is made.
    case LayoutChooser:
        ETPhotoFunController::instance();
        return ETTemplateSelectionControllerLayouts::instance();
    case BackgroundChooser:
        ETPhotoFunController::instance();
        return ETTemplateSelectionControllerBackgrounds::instance();
    case LeftSideController:
        return ETLeftSideController::instance();
    case DVDModeController:
        return ETDVDModeController::instance();
    case AutoLayoutController:
        return ETAutoLayoutController::instance();
    case MainWindow:
        return ETMainWindow::instance();
    case PreferencesDialog:
        return ETPreferencesDialogLauncher::instance();
    case HeadlineController:
        return ETHeadlineController::instance();
    // A kind without a case gives null, so a caller has to check the result before connecting to
    // it.
    default:
        return nullptr;
    }
}

QObject* ETApplicationActionContext::existingReceiver(Receiver kind) const
{
    // receiver() would build the editor just to reach its command object, so this kind is looked
    // up through instanceIfMade() and is null until the editor exists.
    if (kind == EditorController) {
        ETPhotoFunController* editor = ETPhotoFunController::instanceIfMade();
        return editor ? editor->commands() : nullptr;
    }
    // receiver() also builds the editor for both choosers. Without an editor the answer is
    // therefore null; with one, the call below finds it already made.
    if ((kind == LayoutChooser || kind == BackgroundChooser) && !ETPhotoFunController::instanceIfMade())
        return nullptr;
    return receiver(kind);
}

int ETApplicationActionContext::currentProgramMode() const
{
    return ETApplicationController::instance()->currentModeID();
}

int ETApplicationActionContext::editorProductKind() const
{
    return ETPhotoFunController::instance()->currentProductKind();
}

ETController* ETApplicationActionContext::currentController() const
{
    return ETApplicationController::instance()->currentController();
}

int ETApplicationActionContext::printsProductGroup() const
{
    return ETFotoModeController::instance()->productGroup();
}

QWidget* ETApplicationActionContext::createQualityLight() const
{
    // Every call makes a new light without a parent. The editor controller and the caller get the
    // same pointer.
    auto* light = new ETQualityLight(nullptr);
    ETPhotoFunController::instance()->addWidget(ETController::QualityRole, light);
    return light;
}

void ETApplicationActionContext::install()
{
    // The static lives until the program ends, so the registered pointer stays valid, and a
    // repeated call registers the same object again.
    static ETApplicationActionContext context;
    ETActionContext::install(&context);
}

bool ETApplicationActionContext::onlinePictureSearchOffered() const
{
    return ETSearchImageController::hasSearchServices();
}
