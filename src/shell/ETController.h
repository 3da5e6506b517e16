#pragma once

#include "ETPhotoFunPageAlignment.h"
#include "ETPhotoFunPageList.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETTemplateInsertionStrategy.h"
#include "ETTheme.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class ETImage;
class ETImageList;
class ETOrderableItemList;
class ETPhotoFunArea;
class ETPhotoFunImage;
class ETPhotoFunPage;
class ETTemplate;
class ETTemplateList;
class QPushButton;
class QUndoStack;
class QWidget;

// A group of widgets within one controller; the same number means different
// things in different controllers.
using ETRole = int;
// The widgets of one role in the order of registration (not owned).
using ETWidgetGroup = QList<QWidget*>;

// Base of every controller of the program: of the program modes, the side
// panels and some dialogs.
//
// The program mode asks it through virtual operations whether it may be
// left and activates it; the application controller's menu commands reach
// the current mode's controller through them. The editor answers the
// editor-specific questions; the defaults here are neutral.
//
// Its widget factory registers the widgets it builds under roles; the
// controller then fills, enables, shows, checks or reads all widgets of a
// role at once. An operation that needs a class (combo box, line edit ...)
// acts on the widgets of the role that inherit it and skips the others.
class ETController : public QObject
{
    Q_OBJECT

public:
    // Capability flags: the mode offers the assistant, the controller edits
    // pages.
    enum Capability { OffersAssistant = 2, EditsPages = 4 };

    ETController(int flags, QObject* parent, const char* name);
    ~ETController() override;

    int flags() const { return m_flags; }

    // Whether the mode of this controller may be left for the mode of the
    // id; ProgramModeNone when no mode follows (the program ends).
    virtual bool mayLeave(ETProgramModeID next);
    virtual void activate();
    virtual void save();
    virtual void load();
    virtual void undo();
    virtual void redo();
    virtual void clipboardCut();
    virtual void clipboardCopy();
    virtual void clipboardPaste();
    virtual void showPreview();
    virtual void showFirstSpread();
    virtual ETTheme theme();
    // The theme is the plain product (a theme with a product kind whose id
    // is "normal").
    virtual bool hasNormalTheme();
    virtual ETPhotoFunPageList currentPages();
    virtual void setImageBackground(ETPhotoFunPage* page, ETImage* image, bool onWholeBundle);
    virtual void setImageBackground(ETPhotoFunPage* page, ETPhotoFunImage* image, bool onWholeBundle);
    virtual void setTemplateOnAllPages(ETTemplate* theTemplate, bool force, ETTemplateInsertionStrategy strategy);
    // Puts the layouts on the shown page of the alignment; agreed: the user
    // already agreed to the content the page loses (not asked again).
    virtual void setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates,
                                    bool agreed = false);
    // Shows where a picture is used in the product.
    virtual void findInBook(ETImage* image);
    virtual bool adjustBoxesToFotos();
    virtual int countImageAreasOfActivePage();
    // The product type with id 0 unless the controller edits a product.
    virtual ETProductType currentProductType();
    virtual ETPhotoFunArea* currentArea();
    virtual ETPhotoFunPage* activePage();
    virtual void makeCollage(const ETImageList& images, ETPhotoFunPage* page, bool onWholeBundle);
    virtual void startAssistant();
    virtual void sortRHSByFilename();
    virtual void sortRHSByDate();
    virtual void removeCurrentlySelected();

    // Role operations.
    void addWidget(ETRole role, QWidget* widget);
    void addWidgets(ETRole role, const QList<QWidget*>& widgets);
    void setEnabled(ETRole role, bool enabled);
    void setVisible(ETRole role, bool visible);
    void update(ETRole role);
    void setFixedHeight(ETRole role, int height);
    // The first label's text.
    void setLabelText(ETRole role, const QString& text);
    // The first line edit's text; a warning when the role has none.
    void setLineEditText(ETRole role, const QString& text);
    // The first price display's price (cents).
    void setPrice(ETRole role, int cents);
    // Every amount field whose value differs.
    void setAmount(ETRole role, int amount);
    // Every quality light of the quality role (15).
    void setQuality(int level);
    // Every check box whose state differs: tristate exactly for the partial
    // state, then the state.
    void setCheckState(ETRole role, Qt::CheckState state);
    void setChecked(ETRole role, bool checked);
    // Every checkable push or radio button.
    void setButtonsChecked(ETRole role, bool checked);
    void setComboIndex(ETRole role, int index);
    // Every combo box whose current text differs: the entry with exactly
    // that text (none when there is none).
    void setComboText(ETRole role, const QString& text);
    // Refills the combo boxes of the role that do not show the items yet;
    // a box holding fewer than two items is disabled. When a box already
    // shows the items with the current text, the operation ends there.
    void setComboItems(ETRole role, const QStringList& items, const QString& current = QString());
    // The same with user data: entries are equal when text and value (type
    // and content) are; the current entry is found by its value.
    void setComboItems(ETRole role, const QList<QPair<QString, QVariant>>& items, const QVariant& current);
    void setTabText(ETRole role, int index, const QString& text);
    // The current text of the first combo box or line edit.
    QString text(ETRole role);
    // The first combo box's current user data or line edit's text; a
    // variant holding an empty text when there is neither.
    QVariant value(ETRole role);
    QPushButton* pushButton(ETRole role);

    // Role of the quality lights.
    static constexpr ETRole QualityRole = 15;

public slots:
    // Takes over orderable items handed over from a picture source.
    virtual void addList(const ETOrderableItemList& items);
    // The first widget of the role, or null; the role's group exists from
    // now on.
    QWidget* findWidget(ETRole role);

protected:
    // Leaving for no mode (ProgramModeNone) needs no question.
    static bool leaveNeedsNoCheck(ETProgramModeID next);
    static bool isCartMode(ETProgramModeID next);
    static QUndoStack* undoStack();

    // The widgets of the role (the group is created when missing).
    ETWidgetGroup& group(ETRole role);

private:
    template <class Widget>
    Widget* firstOf(ETRole role, const char* className);
    template <class Widget>
    QList<Widget*> allOf(ETRole role, const char* className);

    QMap<ETRole, ETWidgetGroup> m_roles;
    int m_flags;
};
