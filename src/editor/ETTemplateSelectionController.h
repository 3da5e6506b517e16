#pragma once

#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETTheme.h"
#include "ETThematicCategory.h"
#include "ETThematicCategorySet.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <mutex>

class ETTemplate;
class ETTemplateListModel;
class QItemSelectionModel;

// Base of the template choosers of the editor's side panels (layouts,
// backgrounds, frames, theme contents). A chooser owns the list model of its
// panel and keeps it in step with the editor's product type and page type,
// fills its combo box, sends the activated template to the editor and puts
// the selected template on pages for the menu commands. The panel hands over
// view, selection model and combo box after construction. Category offers and
// combo boxes are refreshed behind a 100 ms timer after registry reloads and
// switches into the editor.
class ETTemplateSelectionController : public QObject
{
    Q_OBJECT

public:
    enum ComboBoxPurpose { ImageCounts = 0, CoverList = 1 };

    // Action-registry groups of the page-specific template commands.
    static constexpr int UpperPageGroup = 17;
    static constexpr int LowerPageGroup = 18;
    static constexpr int LeftPageGroup = 19;
    static constexpr int RightPageGroup = 20;
    static constexpr int AllPagesGroup = 21;
    // The template commands, enabled while a template is current.
    static constexpr int TemplateCommandGroup = 15;

    explicit ETTemplateSelectionController(QObject* parent = nullptr);
    ~ETTemplateSelectionController() override;

    // The model of the templates the views show (owned).
    ETTemplateListModel* templateModel() const { return myModel; }
    // Keeps the view and gives it the model.
    void setView(QAbstractItemView* view);
    void setListView(QAbstractItemView* view) { setView(view); }
    QAbstractItemView* listView() const { return myView; }
    // Follows the current index of the selection (the previous one is let go).
    void setSelectionModel(QItemSelectionModel* selection);
    QComboBox* comboBox() const { return myComboBox; }
    ComboBoxPurpose comboBoxPurpose() const { return myPurpose; }
    ETProductType productType() const { return myProductType; }
    uint pageType() const { return myPageType; }
    // The model's template at the current index of the selection model (or
    // of the view without one).
    ETTemplate* selectedTemplate() const;
    // The categories the chooser can offer now; none in the base.
    virtual ETThematicCategorySet availableCategories() const;
    // The key under which a theme names the chooser's default category.
    virtual int categoryKind() const = 0;
    // Forwards to the chooser's setPageType.
    virtual void updatePageType(uint pageType) = 0;
    // Shows or hides the page-specific template commands (groups 17 to 21).
    void updateActionVisibility();
    // The visibility of groups 17 to 21 (in that order) for the page type
    // and the editor's facts (the product facts count only with a document).
    static QList<bool> actionVisibility(uint pageType, bool editorIsCurrent, bool hasDocument, bool onePage,
                                        bool singleSided, bool horizontalPages);

signals:
    void templateSelected(ETTemplate* templ);
    void changeToCategory(const ETThematicCategory& category);
    // The category offer and the default category of the current theme.
    void availableCategoriesChanged(const ETThematicCategorySet& categories, const ETThematicCategory& current);
    // Declared for the panels; nothing sends them.
    void templatesForPagesDisabled(bool disabled);
    void templatesForTopPages(bool enabled);
    void templatesForBottomPages(bool enabled);
    void templatesForLeftPages(bool enabled);
    void templatesForRightPages(bool enabled);
    void templatesForAllPages(bool enabled);

public slots:
    // Disconnects the previous box, keeps the new one and follows its choice.
    virtual void setComboBox(QComboBox* box);
    virtual void setComboBoxPurpose(ComboBoxPurpose purpose);
    // A new type goes to the model and refreshes the combo box and offer.
    virtual void setProductType(const ETProductType& type);
    // Selects the theme's default category of this chooser.
    virtual void setTheme(const ETTheme& theme);
    virtual void setPageType(uint pageType);
    virtual void activeSubCategoryChanged(const QString& text);
    virtual void aboutToShow();
    virtual void fillComboBox();
    virtual void setSelectedCategories(const ETThematicCategorySet& categories);
    virtual void downloadMore();

    void activated(const QModelIndex& index);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);
    // Only switches into the editor (2) and the plain form (6) refresh.
    void updateSubCategories(ETProgramModeID mode);
    void updateSubCategories();
    ETTemplateListModel* model() const { return myModel; }
    // The category offer of the background, frame and theme-content
    // choosers: refreshed 100 ms after a reload, or now.
    void updateCategories();
    void updateCategoriesNow();

    void setTemplateOnAllPages();
    void setTemplateOnLeftPages();
    void setTemplateOnRightPages();
    void setTemplateOnTopPages();
    void setTemplateOnBottomPages();
    void setTemplateOnLeftPage();
    void setTemplateOnRightPage();
    void setTemplateOnTopPage();
    void setTemplateOnBottomPage();
    void setTemplateOnBothPages();

protected:
    // Starts the update timer unless it runs.
    void startUpdateTimer();
    // Offers the categories after every registry reload and timer run (the
    // constructors of the choosers with a category box call it).
    void followCategories();
    // The categories of the names.
    static ETThematicCategorySet categoriesOf(const QSet<QString>& names);

private:
    void putOnAllPages(int strategy);
    void putOnPage(int alignment);

    QTimer myUpdateTimer;
    std::mutex myMutex;
    QPointer<QAbstractItemView> myView;
    QPointer<QItemSelectionModel> mySelectionModel;
    QPointer<QComboBox> myComboBox;
    ComboBoxPurpose myPurpose = ImageCounts;
    ETProductType myProductType;
    uint myPageType = 0;
    ETTemplateListModel* myModel;
};
