#pragma once

#include "ETController.h"
#include "ETDocumentSavedState.h"
#include "ETEnumRegistryTypes.h"
#include "ETImageList.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETProductSet.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETQuitHandler.h"

#include <memory>

#include <QComboBox>
#include <QModelIndex>
#include <QPointer>
#include <QRectF>
#include <QStackedWidget>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTimer>

#include <functional>
#include <mutex>

class ETDecorationClipart;
class ETPhotoFunControllerAreaActions;
class ETPhotoFunControllerClipboard;
class ETPhotoFunControllerCommands;
class ETPhotoFunControllerDrops;
class ETPhotoFunControllerLayout;
class ETPhotoFunControllerNavigation;
class ETPhotoFunControllerPageCount;
class ETPhotoFunControllerTextSettings;
class ETUndoStack;
struct ETEditorSelectionFacts;
class ETOrderableItem;
class ETPhotoFunDoublePage;
class ETPhotoFunDoublePageListModel;
class ETPhotoFunPageListModel;
class ETPhotoFunPreviewControllerAbstract;
class ETZoomScrollArea;
class QItemSelectionModel;
class ETDecorationFading;
class ETFotoBookPageBundle;
class ETFramePositionDialog;
class ETMementoArea;
class ETPhotoFunText;
class ETPhotoFunImageAbstract;
class ETPhotoFunPosition;
class ETTemplateList;
class QMimeData;
class ETPhotoFunModel;
class QColor;
class QFont;
class QObject;
class QWidget;

// The editor's controller: the receiver of the editor's commands. It holds
// the open document, the full-screen preview, the history's typing and the
// side panels' widgets it fills. The actions reach its command object
// (commands()), which announces each command by name. The work behind the
// commands is done by its collaborators, each keeping the state it changes:
// the area actions (the selection), the drops, the layouts and backgrounds,
// the clipboard, the page count and product properties (the panel's boxes),
// and the navigation between spreads (the spread overview with its
// selection, the spread shown, the display's turn and the view).
class ETPhotoFunController : public ETController, public ETQuitHandler
{
    Q_OBJECT

public:
    static ETPhotoFunController* instance();
    // The controller when instance() has made it (or a test installed one);
    // null otherwise, without making it.
    static ETPhotoFunController* instanceIfMade();
    // Tests put a recording controller in place (null gives the real one back);
    // the caller keeps ownership.
    static void setInstanceForTesting(ETPhotoFunController* controller);
    // Work that belongs to the controller's first making: the program builds
    // the editor's page and panels there, so that they exist whenever the
    // controller does but cost nothing at start. Runs once, on the GUI
    // thread, right after the controller is made (or at the next instance()
    // call there when it was made elsewhere); an empty function drops it.
    static void setFirstUseBuilder(std::function<void()> build);

    ~ETPhotoFunController() override;

    // The collaborators (owned, made with the controller).
    ETPhotoFunControllerAreaActions* areaActions() const { return m_areaActions.get(); }
    // The receiver of the editor's commands; it announces them by name.
    ETPhotoFunControllerCommands* commands() const { return m_commands; }
    ETPhotoFunControllerDrops* drops() const { return m_drops.get(); }
    ETPhotoFunControllerLayout* layout() const { return m_layout.get(); }
    ETPhotoFunControllerClipboard* clipboard() const { return m_clipboard.get(); }
    ETPhotoFunControllerPageCount* pageCount() const { return m_pageCount; }
    ETPhotoFunControllerNavigation* navigation() const { return m_navigation.get(); }

    // ---- Program mode (what the application controller asks)

    // Whether the editor may be left for the next mode (null or mode 5: the
    // program quits): checks the order for the cart, offers saving and the
    // cart, resets the document when another mode follows. Logs
    // "LE: M=<id> OK=<0|1>".
    bool mayLeave(ETProgramModeID next) override;
    // Shows the side panels of the current product type.
    void activate() override;
    void load() override;
    void showFirstSpread() override;
    // A copy of the theme of the open document; the default theme without one.
    ETTheme theme() override;
    // The pages of the active spread (also under the base's name).
    virtual ETPhotoFunPageList visiblePages();
    ETPhotoFunPageList currentPages() override { return visiblePages(); }
    // The current area's page, else the active spread's first content page
    // (its first page without one); null without an active spread.
    virtual ETPhotoFunPage* currentPage();
    ETPhotoFunPage* activePage() override { return currentPage(); }
    // The number of picture areas of currentPage().
    int countImageAreasOfActivePage() override;

    // ---- Document

    virtual void markClean();
    // The document shown holds work that no file of the user's holds (it
    // came from a restore copy): changed until it is saved, also when every
    // step is undone.
    void markUnsaved();
    virtual ETPhotoFunPageListModel* pageListModel() const;
    virtual void setZoomScrollArea(ETZoomScrollArea* area);
    virtual bool hasOnlyOnePage();
    virtual bool isSingleSided();
    virtual ETPhotoFunDoublePageListModel* doublePageListModel() const;
    virtual QItemSelectionModel* doublePageSelectionModel() const;
    virtual bool isGridEnabled() const { return m_gridEnabled; }
    virtual int gridSpacing() const;
    // Saves to the project file (asks for one when there is none); false
    // when the save failed or was cancelled, the document stays modified.
    virtual bool savePhotoFunProduct();
    virtual bool savePhotoFunProductAs();
    virtual void setTheme(const ETTheme& theme);
    // Puts the document into the cart: a project copy in the order picture
    // folder, a 60 x 60 thumbnail, one item. False when it could not.
    virtual bool addToCart();
    // The thumbnail file of the last product put into the cart.
    QString cartThumbnail() const { return m_cartThumbnail; }
    virtual bool acceptsDrops() { return true; }
    // The spread shown on the canvas (null until one became current).
    ETFotoBookPageBundle* activeBundle() const;
    // The preview's controller and window (owned by the controller).
    ETPhotoFunPreviewControllerAbstract* previewController() const { return m_previewController; }
    QWidget* previewWidget() const { return m_previewWidget; }
    // The areas selected on the canvas, in selection order.
    ETPhotoFunAreaList selectedAreas() const;
    // The widgets the panels registered under the role.
    ETWidgetGroup widgetsOf(ETRole role) { return group(role); }

    // Product kind of the open model (1 photo book); 0 without one.
    int currentProductKind() const;
    // A copy of the open document's product type (id 0 without one).
    ETProductType currentProductType() override;
    // Whether picture frames follow the proportions of a newly set photo: the
    // editor preference for the product kind (photo books, calendars, others).
    virtual bool adjustBoxesInEditor();
    bool adjustBoxesToFotos() override { return adjustBoxesInEditor(); }

    // The model open in the editor (owned: handing over another deletes it),
    // connected to this controller while it is open; null when none is open.
    ETPhotoFunModel* photoFunModel() const { return m_model; }
    // Whether a product is open (not the empty start gift the editor holds
    // until the first document is set).
    bool holdsProduct() const { return m_model && !m_holdsStartDocument; }
    virtual void setModel(ETPhotoFunModel* model);
    // The open document was taken out of the cart to be edited: leaving it
    // puts it back unless the user takes it out on purpose (a line of the
    // cart is never thrown away by a "Nein" meant for another product).
    // Cleared when another document is set or this one is back in the cart.
    void markDocumentFromCart() { m_documentFromCart = holdsProduct(); }
    bool documentFromCart() const { return m_documentFromCart; }
    virtual void setTheme(const QString& themeName);
    virtual void refreshAfterLoad();
    // Shows spread n (row of the spread overview; the navigation's).
    void gotoDoublePage(int index = 0);
    // The spread at the current row of the spread overview.
    ETPhotoFunDoublePage currentDoublePage() const;

    void quitHook() override;
    // Runs the assistant of the open book or calendar (a calendar's only when
    // its document allows it); the white-label edition shows a book's first
    // steps instead.
    void startAssistant() override;
    // Books and calendars: the products whose pages the automatic layout
    // lays out again.
    bool isAutoLayoutProduct();
    // The canvas hands over a selection, its leading area first.
    void setSelectedAreas(ETPhotoFunAreaList areas, QRectF rect);

    // The text settings a new empty text takes and the tool bar's text boxes.
    ETPhotoFunControllerTextSettings* textSettings() const { return m_textSettings.get(); }
    // Typing goes straight into a text area's document; each spell of typing
    // becomes one step of the history. The text item tells when it takes the
    // keyboard (the area is kept as it is then) and when it gives it back (a
    // changed area becomes the step "Text ändern").
    void beginTyping(ETPhotoFunArea* area);
    void endTyping(ETPhotoFunArea* area);
    // The text tools' formats (size, family, colour, alignment, styles) go
    // straight into the texts' documents: on a text typed into they belong
    // to its spell of typing, on the others they become one step "Text
    // ändern", so that undo and redo take them back and bring them again.
    void formatTexts(const QList<ETPhotoFunText*>& texts, const std::function<void(ETPhotoFunText*)>& format);
    // Shows the spread of the page (announced as a command).
    void gotoPage(ETPhotoFunPage* page);
    // The area the editor works on: the leading selected one (none until the
    // editor keeps a selection).
    ETPhotoFunArea* currentArea() override;

signals:
    // What the side panels follow.
    void themeChanged(const ETTheme& theme);
    void layoutAndBackgroundPageTypeChanged(ETPhotoFunPageType type);
    void productTypeChanged(const ETProductType& type);
    // The editor took another document (a new product, a project opened).
    void documentChanged();
    void productParameterChanged();
    void displayRotationChanged(int degrees);
    void countPagesChanged(uint pages);
    void calendarStartMonthChanged(int month);
    void calendarStartYearChanged(int year);
    void templatesChanged();
    void activePageBundleChanged(ETFotoBookPageBundle* bundle);
    void editorZoomFactorChanged(double factor);
    void gridChanged(bool on);
    void focusToTheEditor();
    void fontFamilyChanged(int index);
    void fontSizeChanged(int size);
    void fontSizeRangeChanged(int minimum, int maximum);

public slots:
    void undo() override;
    void redo() override;
    void save() override;
    void showPreview() override;

    // What the open document reports (also announced by name).
    virtual void pageDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void setProductSet(const ETProductSet& set);
    void initPageAdjustCombobox();
    void numOfPagesChanged(unsigned int count);
    void pageChanged(ETPhotoFunPage* page);

    // ---- Spreads and view
    void emitLayoutAndBackgroundPageTypeChanged();
    void updateWindowTitle();
    // After a program mode became current: when it is the editor, action
    // states and the window title follow the document again.
    void followModeActivation(ETProgramModeID mode);
    void setGridEnabled(bool on);
    void showSettingsDialog();
    // Coalesces action checks: any number of requests within 100 ms run
    // checkActions() once.
    virtual void requestCheckActions();
    void checkActions();
    // How often checkActions() ran (tests watch the coalescing).
    int checkActionsRuns() const { return m_checkActionsRuns; }
    void toggleActions();
    // The document's product as the window title names it.
    QString productName() const;

protected:
    ETPhotoFunController();

private:
    // The editor's own history, straight from its undo manager (the shell's
    // undoStack() asks the installed editor access, which may be absent).
    static ETUndoStack* undoStack();

    ETEditorSelectionFacts selectionFacts() const;
    void buildPreview();
    void resetDocument();
    // Before the product goes into the cart: the user may keep an incomplete
    // product (no photos, an empty cover frame, empty placeholders) out of
    // it; false keeps the editor on its first spread.
    bool confirmOrderable();
    // Before a calendar goes into the cart: its months without a calendar
    // grid are named and the user decides; on no the first of them shows.
    bool confirmMonthsWithoutCalendar();
    // Forgets a spell of typing (the document goes, or the history is cleared).
    void dropTyping();
    // The typing so far, when it changed the text, becomes a step of the
    // history; the typing goes on from there.
    void commitTyping();
    // After an undo or redo: the spread of the row shown before is current
    // again when the step left no current row (the last one when fewer remain).
    void keepShownSpread(int row);
    // A step done, undone or redone on the history: away from the saved
    // state the document counts as changed, back at it unchanged again.
    void noteHistoryStep();
    // Takes note of where the history stands; true when the step there
    // changed the document (not only stepped over steps that change nothing).
    bool noteHistoryPlace();
    // The document as it is now is its saved state (saved, opened, made).
    void rememberSavedState();
    // Whether the "Rahmen" dock belongs beside the product: a wall
    // decoration with frames to choose from.
    static bool wantsFrameDock(const ETProductType& type);
    // While the editor is shown, the "Rahmen" dock follows the product the
    // product panel changes to (a poster or canvas has no frame to choose).
    void followFrameDock(const ETProductType& type);

    bool m_gridEnabled = false;
    QTimer m_checkActionsTimer;
    // checkActions() can run again while actions it changes report back.
    std::recursive_mutex m_checkActionsMutex;
    ETPhotoFunPreviewControllerAbstract* m_previewController = nullptr;
    QWidget* m_previewWidget = nullptr;
    // The text area being typed into, and how it was when the typing began (owned).
    QPointer<ETPhotoFunArea> m_typedArea;
    ETMementoArea* m_beforeTyping = nullptr;
    int m_checkActionsRuns = 0;
    QString m_cartThumbnail;
    // Until the first document is set the editor holds its empty start gift.
    bool m_holdsStartDocument = true;
    bool m_documentFromCart = false;
    // What undo and redo may lead back to; set while a document is being
    // taken in (the history is cleared on the way, the state taken after).
    ETDocumentSavedState m_savedState;
    // Where the history stood when last looked at: its index and the number
    // of steps below it that change the document (noteHistoryPlace()).
    int m_historyIndex = -1;
    int m_changingSteps = 0;
    bool m_takingInDocument = false;
    // The "Rahmen" dock as the editor last showed or hid it.
    bool m_frameDockShown = false;

    ETPhotoFunModel* m_model = nullptr;

    std::unique_ptr<ETPhotoFunControllerAreaActions> m_areaActions;
    std::unique_ptr<ETPhotoFunControllerDrops> m_drops;
    std::unique_ptr<ETPhotoFunControllerLayout> m_layout;
    std::unique_ptr<ETPhotoFunControllerClipboard> m_clipboard;
    // A child of the controller: its slots take the panel's controls.
    ETPhotoFunControllerPageCount* m_pageCount = nullptr;
    std::unique_ptr<ETPhotoFunControllerNavigation> m_navigation;
    std::unique_ptr<ETPhotoFunControllerTextSettings> m_textSettings;
    // A child of the controller: the actions reach its slots by name.
    ETPhotoFunControllerCommands* m_commands = nullptr;

    // ---- Layouts, backgrounds and pictures (the program's other parts ask these of the current controller)
public:
    void setTemplateOnAllPages(ETTemplate* theTemplate, bool force,
                               ETTemplateInsertionStrategy strategy = 1) override;
    void setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates,
                            bool agreed = false) override;
    void setImageBackground(ETPhotoFunPage* page, ETImage* image, bool onWholeBundle) override;
    void setImageBackground(ETPhotoFunPage* page, ETPhotoFunImage* area, bool onWholeBundle) override;
    void makeCollage(const ETImageList& images, ETPhotoFunPage* page, bool onWholeBundle) override;
    // "Verwendung des Bildes im Fotobuch finden" of the picture lists.
    void findInBook(ETImage* image) override;

public slots:
    void addList(const ETOrderableItemList& items) override;
    void clipboardCopy() override;
    void clipboardCut() override;
    void clipboardPaste() override;

signals:
    // The add-on download dialog for the current theme and product type with
    // the content kind (0 backgrounds, 1 content, 2 cliparts, 3 fadings); the
    // program's composition root opens it.
    void addOnDownloadRequested(int kind);
};
