#pragma once

#include "ETDecorationListModel.h"
#include "ETEnumRegistryTypes.h"
#include "ETThematicCategory.h"
#include "ETThematicCategorySet.h"
#include "ETTheme.h"

#include <QObject>
#include <QTimer>

#include <mutex>

// The controller behind one decoration list of the side panels: owns the list
// model, tells the panel's category box which categories exist and which one
// the current theme prefers, hands the chosen categories to the model and
// opens the add-on catalogue for more decorations. Category offers follow the
// registry's reloads, gathered for 100 ms.
class ETDecorationSelectionController : public QObject
{
    Q_OBJECT

public:
    explicit ETDecorationSelectionController(QObject* parent = nullptr);
    ~ETDecorationSelectionController() override;

    ETDecorationListModel* model() const { return myModel; }
    // The categories of the registry's decorations of the model's kind.
    ETThematicCategorySet availableCategories() const;
    // Sets the model's kind and offers its categories anew.
    void setType(ETDecorationType type);

signals:
    void availableCategoriesChanged(const ETThematicCategorySet& categories, const ETThematicCategory& defaultCategory);
    // Shows or hides the panel's download button; no chooser sends it yet.
    void enableDownloadMore(bool enabled);
    void changeToCategory(const ETThematicCategory& category);

public slots:
    void setSelectedCategories(const ETThematicCategorySet& categories);
    // Nothing here; the clipart and fading choosers open the catalogue.
    virtual void downloadMore();
    // Selects the theme's default category for this chooser's kind (the
    // theme is not kept).
    virtual void setTheme(const ETTheme& theme);
    void updateCategoriesNow();
    void updateCategories();

private:
    // The theme's key of this chooser: 1 for cliparts, 4 for every other kind.
    int themeChooserKind() const;

    std::mutex myMutex;
    QTimer myUpdateTimer;
    ETDecorationListModel* myModel;
};
