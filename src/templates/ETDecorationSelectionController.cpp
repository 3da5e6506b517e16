/*
 * Connects the decoration registry and the current theme with one list model. A change of kind is
 * announced at once, a registry reload through a single-shot timer, and both end in
 * updateCategoriesNow(), which sends the available categories together with the theme's default.
 * The kind is stored only in the model, so every category query and theme lookup reads it from
 * there.
 */
#include "ETDecorationSelectionController.h"

#include "ETActionContext.h"
#include "ETController.h"
#include "ETDecorationRegistry.h"

ETDecorationSelectionController::ETDecorationSelectionController(QObject* parent)
    : QObject(parent)
    , myModel(new ETDecorationListModel(this))
{
    myUpdateTimer.setSingleShot(true);
    myUpdateTimer.setInterval(100);
    updateCategoriesNow();
    connect(ETDecorationRegistry::instance(), &ETDecorationRegistry::decorationsReloaded, this,
            &ETDecorationSelectionController::updateCategories);
    connect(&myUpdateTimer, &QTimer::timeout, this, &ETDecorationSelectionController::updateCategoriesNow);
}

ETDecorationSelectionController::~ETDecorationSelectionController() = default;

ETThematicCategorySet ETDecorationSelectionController::availableCategories() const
{
    ETThematicCategorySet result;
    // The kind is filtered first, so a category used only by decorations of another kind is not
    // offered.
    const QList<ETAbstractDecoration*> decorations =
        ETAbstractDecoration::filterByType(ETDecorationRegistry::instance()->decorations(), myModel->decorationType());
    for (const ETAbstractDecoration* decoration : decorations)
        result.unite(decoration->categories());
    return result;
}

void ETDecorationSelectionController::setType(ETDecorationType type)
{
    // The model must change first, because updateCategoriesNow() reads the kind back from it.
    myModel->setType(type);
    updateCategoriesNow();
}

void ETDecorationSelectionController::setSelectedCategories(const ETThematicCategorySet& categories)
{
    myModel->setCategories(categories);
}

void ETDecorationSelectionController::downloadMore()
{
}

void ETDecorationSelectionController::setTheme(const ETTheme& theme)
{
    emit changeToCategory(theme.defaultCategory(themeChooserKind()));
}

void ETDecorationSelectionController::updateCategoriesNow()
{
    // The theme of the current mode's controller; the default theme (no
    // default categories) while no mode is current.
    ETController* controller = ETActionContext::instance()->currentController();
    const ETTheme theme = controller ? controller->theme() : ETTheme();
    emit availableCategoriesChanged(availableCategories(), theme.defaultCategory(themeChooserKind()));
}

void ETDecorationSelectionController::updateCategories()
{
    std::scoped_lock lock(myMutex);
    // A running timer is left alone: reloads at 0, 30 and 80 ms give one offer at about 100 ms,
    // whereas restarting would delay it to 180 and could postpone it without end.
    if (!myUpdateTimer.isActive())
        myUpdateTimer.start();
}

int ETDecorationSelectionController::themeChooserKind() const
{
    return myModel->decorationType() == DECORATION_CLIPART ? 1 : 4;
}
