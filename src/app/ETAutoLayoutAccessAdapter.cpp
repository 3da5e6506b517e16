/*
 * Connects the editor's layout requests with the classes that carry them out. Switching, laying
 * out and asking for suggestions go straight to the shared layout controller, while a collage or
 * an assistant run gets a generator or builder of its own that lives for just that call. The
 * adapter itself holds no data, so whatever lasts between calls is kept by the controllers.
 */
#include "ETAutoLayoutAccessAdapter.h"

#include "ETApplicationController.h"
#include "ETAutoBookBuilder.h"
#include "ETAutoCalendarBuilder.h"
#include "ETAutoCollageGenerator.h"
#include "ETAutoLayoutController.h"
#include "ETPhotoFunController.h"
#include "ETProductKind.h"

#include <memory>

void ETAutoLayoutAccessAdapter::activate(bool on)
{
    ETAutoLayoutController::instance()->activateAutoLayout(on);
}

bool ETAutoLayoutAccessAdapter::isActive() const
{
    return ETAutoLayoutController::instance()->isActive();
}

void ETAutoLayoutAccessAdapter::fire(const ETPhotoFunPageList& pages)
{
    ETAutoLayoutController::instance()->fire(pages);
}

void ETAutoLayoutAccessAdapter::relayout(ETPhotoFunPage* page, const QString& text, ETMacroListOfCommands* macro)
{
    ETAutoLayoutController::instance()->fire(page, text, macro);
}

bool ETAutoLayoutAccessAdapter::hasSuggestion(ETPhotoFunPage* page) const
{
    return ETAutoLayoutController::instance()->hasSuggestion(page);
}

ETTemplate* ETAutoLayoutAccessAdapter::collageTemplate(ETPhotoFunPage* page)
{
    return ETAutoCollageGenerator::createCollageTemplate(page);
}

QList<ETPhotoFunPageModification*> ETAutoLayoutAccessAdapter::collage(const ETImageList& images, ETPhotoFunPage* page,
                                                                      int spread)
{
    // The generator is local and gone on return; only the list of modifications reaches the
    // caller.
    ETAutoCollageGenerator generator(images, page, spread);
    return generator.createModifications();
}

bool ETAutoLayoutAccessAdapter::startAssistant(ETPhotoFunController* editor)
{
    if (!editor)
        return false;
    const ETProductType type = editor->currentProductType();
    // The product kind picks the builder: a photo book gets ETAutoBookBuilder, a calendar
    // ETAutoCalendarBuilder. Other kinds return false before the mode change is locked, so nothing
    // has to be undone for them.
    std::unique_ptr<ETAutoBookBuilderAbstract> builder;
    if (type.productKind() == ProductKindPhotoBook)
        builder = std::make_unique<ETAutoBookBuilder>(editor);
    else if (type.productKind() == ProductKindCalendar)
        builder = std::make_unique<ETAutoCalendarBuilder>(editor);
    else
        return false;
    // The program stays in the editor while the assistant runs.
    ETApplicationController* application = ETApplicationController::instance();
    application->setModeChangeAllowed(false);
    const bool built = builder->start(type);
    // Reached whether start() gave true or false. A return added between the two calls would leave
    // the mode change locked.
    application->setModeChangeAllowed(true);
    return built;
}

void ETAutoLayoutAccessAdapter::install()
{
    static ETAutoLayoutAccessAdapter adapter;
    ETAutoLayoutAccess::install(&adapter);
    // The initializer of a static local runs once, so a repeated install() does not connect again;
    // a second connection would call refreshLayoutManager() twice for each mode change.
    static const bool connected = [] {
        QObject::connect(ETApplicationController::instance(), &ETApplicationController::programModeChanged,
                         ETAutoLayoutController::instance(), &ETAutoLayoutController::refreshLayoutManager);
        return true;
    }();
    Q_UNUSED(connected);
}
