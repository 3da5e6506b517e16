#pragma once

#include "ETController.h"
#include "ETEnumRegistryTypes.h"
#include "ETImageList.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETProductSet.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETQuitHandler.h"

#include <QComboBox>
#include <QIcon>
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
class ETGraphicsPagesView;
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
// the open document, the selection, the spread overview with its selection
// (whose current row is the spread shown), the full-screen preview and the
// side panels' widgets it fills. Commands reaching it are also recorded by
// name (what the actions reach).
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

    // Prepares a document that replaces the current one: it takes the
    // current product type and theme, is reset and set.
    virtual void adoptModel(ETPhotoFunModel* model);
    virtual ETOrderableItem* orderableItem();
    // After a project was read: area actions refreshed, history clean.
    virtual void resetAfterLoad();
    virtual void markClean();
    virtual ETPhotoFunPageListModel* pageListModel() const;
    virtual void setZoomScrollArea(ETZoomScrollArea* area) { m_zoomScrollArea = area; }
    virtual bool hasOnlyOnePage();
    virtual bool isSingleSided();
    virtual bool showsSpreads();
    virtual ETPhotoFunDoublePageListModel* doublePageListModel() const { return m_spreadModel; }
    virtual QItemSelectionModel* doublePageSelectionModel() const { return m_spreadSelection; }
    virtual bool isGridEnabled() const { return m_gridEnabled; }
    virtual int gridSpacing() const;
    virtual QString themeUrl();
    // The integer the document was constructed with; 0 without one.
    virtual int modelKind() const;
    // Saves to the project file (asks for one when there is none); false
    // when the save failed or was cancelled, the document stays modified.
    virtual bool savePhotoFunProduct();
    virtual bool savePhotoFunProductAs();
    virtual void setTheme(const ETTheme& theme);
    virtual void gotoPage(int index);
    // Puts the document into the cart: a project copy in the order picture
    // folder, a 60 x 60 thumbnail, one item. False when it could not.
    virtual bool addToCart();
    // The thumbnail file of the last product put into the cart.
    QString cartThumbnail() const { return m_cartThumbnail; }
    virtual bool acceptsDrops() { return true; }
    // Whether the product lays pages side by side (true without a document).
    bool hasHorizontalPages();
    // The spread shown on the canvas (null until one became current).
    ETFotoBookPageBundle* activeBundle() const { return m_activeBundle; }
    int displayRotation() const { return m_displayRotation; }
    // The preview's controller and window (owned by the controller).
    ETPhotoFunPreviewControllerAbstract* previewController() const { return m_previewController; }
    QWidget* previewWidget() const { return m_previewWidget; }
    ETGraphicsPagesView* graphicsView() const { return m_view; }
    void setGraphicsView(ETGraphicsPagesView* view) { m_view = view; }
    // The text family and size boxes of the tool bar (kept, not owned).
    void setTextFamilyBox(QComboBox* box) { m_fontFamilyBox = box; }
    void setTextSizeBox(QComboBox* box) { m_fontSizeBox = box; }
    QComboBox* fontFamilyBox() const { return m_fontFamilyBox; }
    QComboBox* fontSizeBox() const { return m_fontSizeBox; }
    // The areas selected on the canvas, in selection order.
    ETPhotoFunAreaList selectedAreas() const { return m_selectedAreas; }
    // The size shown to the user for a stored text size.
    static int shownFontSize(int stored) { return int(stored / 2.36 + 0.5); }

    // The commands received so far, by slot name, oldest first.
    QStringList receivedCommands() const { return m_received; }
    void clearReceivedCommands() { m_received.clear(); }
    // What the open document reported so far, by slot name, oldest first.
    QStringList modelNotifications() const { return m_notifications; }
    void clearModelNotifications() { m_notifications.clear(); }

    // Product kind of the open model (1 photo book); 0 without one.
    int currentProductKind() const;
    // A copy of the open document's product type (id 0 without one).
    ETProductType currentProductType() override;
    // Whether picture frames follow the proportions of a newly set photo: the
    // editor preference for the product kind (photo books, calendars, others).
    virtual bool adjustBoxesInEditor();
    bool adjustBoxesToFotos() override { return adjustBoxesInEditor(); }
    // A copy of the theme of the open document; the default theme without one.
    ETTheme currentTheme() const;

    // The model open in the editor (owned: handing over another deletes it),
    // connected to this controller while it is open; null when none is open.
    ETPhotoFunModel* currentModel() const { return m_model; }
    // Whether a product is open (not the empty start gift the editor holds
    // until the first document is set).
    bool holdsProduct() const { return m_model && !m_holdsStartDocument; }
    virtual void setModel(ETPhotoFunModel* model);
    virtual void setTheme(const QString& themeName);
    virtual void refreshAfterLoad();
    // Shows spread n (row of the spread overview) when 0 <= n < spreads:
    // makes it current, refreshes the actions and lets the background save
    // start its timer.
    void gotoDoublePage(int index = 0);
    void gotoDoublePage(const ETPhotoFunDoublePage& spread);
    // The current row of the spread overview (-1 without one).
    int currentDoublePageRow() const;
    // The spread at the current row.
    ETPhotoFunDoublePage currentDoublePage() const;

    void quitHook() override;
    // Selects all areas of the visible pages.
    void selectAllAreas();
    // Starts the book or calendar assistant.
    // Runs the assistant of the open book or calendar (a calendar's only when
    // its document allows it); the white-label edition shows a book's first
    // steps instead.
    void startAssistant() override;
    // Books and calendars: the products whose pages the automatic layout
    // lays out again.
    bool isAutoLayoutProduct();
    // The canvas hands over a selection, its leading area first.
    virtual void setSelectedAreas(ETPhotoFunAreaList areas, QRectF rect);
    // The editor's menu for the widget.
    virtual void showContextMenu(QWidget* widget);

    // Whether every area of the list permits the edit operation (1 move,
    // 2 rotate, 3 resize, 4 delete, 5 add areas).
    virtual bool areasAllow(ETPhotoFunAreaList areas, int operation);
    // The selection adorner's results, each one undoable step.
    // "Mittelpunkte setzen": the areas' new centres.
    virtual void setAreaCenters(ETPhotoFunAreaList areas, QList<QPoint> centres);
    // "Mittelpunkte und Rotationen setzen": new centres and rotations.
    virtual void setAreaCentersAndRotations(ETPhotoFunAreaList areas, QList<QPoint> centres, QList<int> rotations);
    // "Bereiche ändern": the areas' new positions.
    virtual void setAreaPositions(ETPhotoFunAreaList areas, QList<ETPhotoFunPosition> positions);
    // "Zoom ändern": the pictures of the areas zoomed by 1 + amount or 1 - amount.
    virtual void zoomIn(ETPhotoFunAreaList areas, double amount);
    virtual void zoomOut(ETPhotoFunAreaList areas, double amount);
    // Called for every selected area after a mouse gesture on the selection.
    virtual void checkAreaNearEdge(ETPhotoFunArea* area);
    // The model open in the editor (null when none is open).
    virtual ETPhotoFunModel* photoFunModel() const { return m_model; }
    // The spread shown in the editor; none until the editor shows spreads.
    virtual ETFotoBookPageBundle* activePageBundle() const { return m_activeBundle; }

    // Requests of the picture items and the page backgrounds; the editor's
    // undoable steps fill them (the stand-ins refuse drops and do nothing).
    virtual bool canDropOnArea(ETPhotoFunArea* area, const QMimeData* data);
    virtual void dropImagesOnArea(ETPhotoFunArea* area, ETImageList images);
    virtual void setFading(ETPhotoFunArea* area, ETDecorationFading* fading);
    virtual void moveContent(ETPhotoFunArea* area, QPoint offset);
    virtual void swapImages(ETPhotoFunImageAbstract* source, ETPhotoFunImageAbstract* target);
    virtual bool canDropOnPage(const ETPhotoFunPosition& position, const QMimeData* data);
    virtual void dropTemplatesOnPage(const ETPhotoFunPosition& position, const ETTemplateList& templates);
    virtual void dropClipartOnPage(const ETPhotoFunPosition& position, ETDecorationClipart* clipart);
    virtual void handleImageListDropEventOnPage(ETPhotoFunPosition pos, ETImageList images);
    // Pictures dropped on a spread of the overview; answers false (the drop
    // itself is the undoable step).
    virtual bool handleImageListDropEventOnDoublePage(const ETPhotoFunDoublePage& spread, ETImageList images);
    // The picture area a drag-swap started from; null when none.
    ETPhotoFunImageAbstract* swapSourceArea() const { return m_swapSourceArea; }
    void setSwapArea(ETPhotoFunImageAbstract* area) { m_swapSourceArea = area; }
    // The area the editor works on; null when none.
    virtual ETPhotoFunArea* currentArea() const { return m_selectedAreas.value(0, nullptr); }

    // The text settings a new empty text takes: the size last chosen (in the
    // text areas' own unit, 57 at start), the family last chosen (the
    // application font's family at start), the colour of the text colour
    // button (black without one) and of the text box colour button (invalid
    // without one).
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size; }
    QString fontFamily() const;
    void setFontFamily(const QString& family) { m_fontFamily = family; }
    QColor currentTextColor() const;
    QColor currentTextboxColor() const;
    // The paragraph format a new empty text starts with (left aligned until
    // the editor's text controls are built).
    virtual QTextBlockFormat currentBlockFormat() const;
    // The text controls follow the format at a text's cursor.
    virtual void updateTextControls(QFont font, Qt::Alignment alignment, QColor color);
    // Typing goes straight into a text area's document; each spell of typing
    // becomes one step of the history. The text item tells when it takes the
    // keyboard (the area is kept as it is then) and when it gives it back (a
    // changed area becomes the step "Text ändern").
    void beginTyping(ETPhotoFunArea* area);
    void endTyping(ETPhotoFunArea* area);
    // Pasted HTML as the editor accepts it: no pictures, headings, known font
    // families, background pictures or CSS addresses.
    virtual QString cleanPastedHtml(QString html);
    // Shows the spread of the page (recorded until the editor shows spreads).
    virtual void gotoPage(ETPhotoFunPage* page);
    // The area the editor works on: the leading selected one (none until the
    // editor keeps a selection).
    ETPhotoFunArea* currentArea() override;

signals:
    // What the side panels follow.
    void themeChanged(const ETTheme& theme);
    void layoutAndBackgroundPageTypeChanged(ETPhotoFunPageType type);
    // Declared for listeners; the controller itself does not emit these four.
    void activePageChanged(ETPhotoFunPage* page, ETPhotoFunPage* previous);
    void activeAreaChanged(ETPhotoFunArea* area, ETPhotoFunArea* previous);
    void highlightedPageChanged(ETPhotoFunPage* page, ETPhotoFunPage* previous);
    void highlightedAreaChanged(ETPhotoFunArea* area, ETPhotoFunArea* previous);
    void productTypeChanged(const ETProductType& type);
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

public:
    // The size-or-variant stack and the parameter and variant boxes of the
    // product-property panel (kept, not owned).
    void setSizeOrVariantStack(QStackedWidget* stack) { m_sizeOrVariantStack = stack; }
    QStackedWidget* sizeOrVariantStack() const { return m_sizeOrVariantStack; }
    void setProductParameterBox(QComboBox* box);
    QComboBox* productParameterBox() const { return m_parameterBox; }
    void setProductVariantBox(QComboBox* box);
    QComboBox* productVariantBox() const { return m_variantBox; }

public slots:
    // The product-property controls; recorded until the editor is built.
    void setBindingType(const QString& binding);
    void setPagesToComboboxValue(int index);
    void setStartYear(int year);
    void setStartMonth(int month);
    void changeProductParameter(const QString& parameter);
    void changeProductVariant(const QString& variant);

public slots:
    void undo() override;
    void redo() override;
    void rotateCW();
    void rotateCCW();
    void hardRotateCW();
    void hardRotateCCW();
    void findOnLeftHandSide();
    void findSimilarImages();
    void setTextAlignLeft();
    void setTextAlignRight();
    void setTextAlignBlock();
    void setTextAlignCentered();
    void alignAreasLeft();
    void alignAreasRight();
    void alignAreasTop();
    void alignAreasBottom();
    void newImageArea();
    void newTextArea();
    void clearOrDeleteAreas();
    void save() override;
    void saveAs();
    void zoomIn();
    void zoomOut();
    void gotoNextDoublePage();
    void gotoPreviousDoublePage();
    void rotateDisplayLeft();
    void rotateDisplayRight();
    void showPreview() override;
    void saveLayout();
    void editContent();
    void removeBackgroundTemplateOnVisiblePages();
    void removeThemeFullPageContentOnVisiblePages();
    void moveAreaToBack();
    void moveAreaToFront();
    void searchImage();
    void triggerAutoLayout();
    void writeCurrentSceneToPdf();
    void editBorder();
    void gotoFirstDoublePage();
    void gotoLastDoublePage();
    void printLayoutOnActivePage();
    void moveAreaUp();
    void moveAreaDown();
    void moveAreaLeft();
    void moveAreaRight();
    void alignAreaRotation();
    void matchAreaSizes();
    void adjustTextboxMargin();
    void framePositioningDialog();
    void configurePageNumbering();
    void snapToGrid();
    void snapToGridLeft();
    void snapToGridRight();
    void snapToGridTop();
    void snapToGridBottom();
    void currentImage2BackgroundLeft();
    void currentImage2BackgroundRight();
    void currentImage2BackgroundBoth();
    void textColorButtonTriggered();
    void textColorButtonTriggered(QColor* color);
    void textBGColorButtonTriggered();
    void textBGColorButtonTriggered(QColor* color);
    void textboxColorButtonTriggered();
    void textboxColorButtonTriggered(QColor* color);
    void toggleTextBold(bool on);
    void toggleTextItalics(bool on);
    void toggleTextUnderlined(bool on);
    void setABKOnAreas(bool on);
    // The add-on download dialog on its clipart or fading page; recorded
    // until the dialog is built.
    void downloadMoreCliparts();
    void downloadMoreFadings();

    // What the open document reports (also recorded by name).
    virtual void pageDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void setProductSet(const ETProductSet& set);
    void initPageAdjustCombobox();
    void numOfPagesChanged(unsigned int count);
    void pageChanged(ETPhotoFunPage* page);

    // ---- Spreads, page count, numbering, view
    void gotoPageBundle(ETFotoBookPageBundle* bundle);
    void gotoArea(const ETPhotoFunArea* area);
    // Follows the spread selection's current row.
    virtual void currentPageNumberChanged(const QModelIndex& current, const QModelIndex& previous);
    virtual void currentDoublePageChanged(const QModelIndex& current, const QModelIndex& previous);
    // Selects the page-count entry of the document's normal pages.
    void updatePageAdjustCombobox();
    // Changes the page count (for converters and the book compiler); answers
    // the total page count after minus before.
    int changePageCount(int count, int flags);
    void clearDoublePageAndMoveToEnd();
    void moveEmptyDoublePagesToFront();
    // Places, formats and shows or hides the page-number areas of a photo
    // book after its numbering settings (no undo entry).
    void updatePageNumbering();
    virtual void setDisplayRotation(int degrees = 0);
    void setEditorZoomFactor(int percent);
    void emitLayoutAndBackgroundPageTypeChanged();
    void followActiveSpread();
    void syncLayoutChooser();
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

protected:
    ETPhotoFunController();

private:
    void record(const char* command);
    ETEditorSelectionFacts selectionFacts() const;
    // (even page, odd page) alignment of the page numbers of a numbering mode.
    static QPair<int, int> pageNumberAlignments(int mode);
    // The page type the layout and background panels offer for the spread.
    ETPhotoFunPageType pageTypeForPanels() const;
    // The variant box shows the document's variant; a new gift takes the
    // box's first one.
    void showProductVariant();
    // The document's product as the window title names it.
    QString productName() const;
    // The rotation shown for the first visible page and the stored rotation.
    int shownRotation() const;
    void buildPreview();
    void resetDocument();
    // Forgets a spell of typing (the document goes, or the history is cleared).
    void dropTyping();
    // The typing so far, when it changed the text, becomes a step of the
    // history; the typing goes on from there.
    void commitTyping();
    // After an undo or redo: the spread of the row shown before is current
    // again when the step left no current row (the last one when fewer remain).
    void keepShownSpread(int row);
    // A step done, undone or redone on the history: away from the saved
    // state the document counts as changed.
    void noteHistoryStep();

    bool m_gridEnabled = false;
    ETPhotoFunAreaList m_selectedAreas;
    ETPhotoFunDoublePageListModel* m_spreadModel = nullptr;
    QItemSelectionModel* m_spreadSelection = nullptr;
    ETZoomScrollArea* m_zoomScrollArea = nullptr;
    ETGraphicsPagesView* m_view = nullptr;
    int m_displayRotation = 0;
    QTimer m_checkActionsTimer;
    // checkActions() can run again while actions it changes report back.
    std::recursive_mutex m_checkActionsMutex;
    QPointer<QComboBox> m_fontFamilyBox;
    QPointer<QComboBox> m_fontSizeBox;
    // The spread the canvas shows: the page list's spread of the current
    // row's first page (followActiveSpread() after the page list formed its
    // spreads anew, which deletes spreads whose pages changed).
    ETFotoBookPageBundle* m_activeBundle = nullptr;
    ETPhotoFunPreviewControllerAbstract* m_previewController = nullptr;
    QWidget* m_previewWidget = nullptr;
    QIcon m_abkOffIcon;
    QIcon m_abkOnIcon;
    ETPhotoFunPage* m_lastSelectionPage = nullptr;
    // The text area being typed into, and how it was when the typing began (owned).
    QPointer<ETPhotoFunArea> m_typedArea;
    ETMementoArea* m_beforeTyping = nullptr;
    int m_checkActionsRuns = 0;
    QString m_cartThumbnail;
    // Until the first document is set the editor holds its empty start gift.
    bool m_holdsStartDocument = true;

    QStringList m_received;
    QPointer<QStackedWidget> m_sizeOrVariantStack;
    QPointer<QComboBox> m_parameterBox;
    QPointer<QComboBox> m_variantBox;
    QStringList m_notifications;
    ETPhotoFunModel* m_model = nullptr;
    ETPhotoFunImageAbstract* m_swapSourceArea = nullptr;
    int m_fontSize = 57;
    QString m_fontFamily;

    // ---- Area operations, text commands, pictures and drops, clipboard ----
public:
    // Grid snapping of one edge (left or top) with a grid of the step:
    // back to the line at or before it (one line further back when it lies
    // on a line), or on to the next line after it. Truncating division.
    static int snappedEdge(int edge, int step, bool back);
    // The position moved so that its extreme turned corner (modes 2 left,
    // 3 right, 6 top, 7 bottom of the frame position dialog) or its centre
    // (4 vertical, 5 horizontal) lies on the value; other modes keep it.
    static ETPhotoFunPosition alignedPosition(const ETPhotoFunPosition& position, int mode, double value);
    // The top-left corner of the next dropped picture after one placed at
    // the point with the size; the step direction (+1/-1 per axis) is kept
    // between pictures so that a row bounces back from the page's edge.
    static QPoint nextDropPoint(const QPoint& point, const QSize& placed, const QSize& page, QPoint* direction);
    // The largest size of the clipart's height-to-width ratio that fits a
    // third of the page.
    static QSize clipartSize(double ratio, const QSize& pageSize);
    // The page's layout as template text (the debugging window's content).
    static QString layoutText(ETPhotoFunPage* page);
    // The action types of the canvas's context menu: the main list, the
    // alignment sub-menu (empty for one selected area) and the tail list;
    // 0 stands for a separator.
    struct ContextMenuLists
    {
        QList<int> main;
        QList<int> alignment;
        QList<int> tail;
    };
    ContextMenuLists contextMenuLists() const;
    // Stored text size (the text areas' unit) of a size typed in points.
    static int storedTextSize(const QString& typed);

    // Selection.
    void selectAreas(ETPhotoFunAreaList areas, bool ensureVisible = false);
    bool selectionHasFilledPicture() const;
    bool selectionClearable() const;
    bool selectionPagesEditable() const;

    // New areas: the new area, null when no page takes one.
    ETPhotoFunArea* createArea(int type, const QString& text);
    void deleteArea(ETPhotoFunArea* area);
    void clearArea(ETPhotoFunArea* area);
    void clearOrDeleteAreas(ETPhotoFunAreaList areas);

    // Geometry of the selection, each one undo step.
    void rotateAreasByDegrees(int degrees);
    void rotateAreasAroundOwnCenter(int degrees);
    void rotateAreasTo(int degrees);
    void moveSelectedAreasBy(QPoint offset);
    virtual void moveSelectedAreasToHorizontalPosition(double x);
    virtual void moveSelectedAreasToVerticalPosition(double y);
    void snapToGrid(Qt::Alignment alignment);
    void alignSelectedAreas(Qt::AlignmentFlag flag);
    // Mode: ETFramePositionDialog::positionModeType.
    void alignSelectedAreasToTarget(int mode, double value);
    void resizeAreasTo(QSize size);
    void scaleAreasBy(double factor);

    // Picture content.
    void zoomIn(double amount);
    void zoomOut(double amount);
    void editContent(ETPhotoFunArea* area);
    void setABKActionState(bool on);
    void swapImages(ETPhotoFunImageAbstract* target);
    void findSimilarImages(ETPhotoFunArea* area);
    void findOnLeftHandSide(ETPhotoFunArea* area);
    void saveLayout(ETPhotoFunArea* area);

    // Text commands on the selected text areas.
    void setTextAlign(Qt::AlignmentFlag alignment);
    void updateTextControls(QFont font, Qt::Alignment alignment);
    QColor currentTextBGColor() const;

    // Layouts, backgrounds, pictures and drops.
    void setTemplateOnAllPages(ETTemplate* theTemplate, bool force,
                               ETTemplateInsertionStrategy strategy = 1) override;
    void setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates) override;
    void dropTemplatesOnLastPage(const ETTemplateList& templates);
    void setImageBackground(ETPhotoFunPage* page, ETImage* image, bool onWholeBundle) override;
    void setImageBackground(ETPhotoFunPage* page, ETPhotoFunImage* area, bool onWholeBundle) override;
    void removeImageBackgroundOnPage(ETPhotoFunPage* page);
    void makeCollage(const ETImageList& images, ETPhotoFunPage* page, bool onWholeBundle) override;
    virtual bool insertImages(ETPhotoFunImage* area, const ETOrderableItemList& items);
    void handleImageListDropEventOnDoublePage(ETFotoBookPageBundle* bundle, const ETOrderableItemList& items);

public slots:
    void deleteArea();
    void clearArea();
    void pullUp();
    void pushDown();
    void centerContent();
    void optiFillContent();
    void setTextFamily(const QString& family);
    void setTextSize(const QString& size);
    void changeTemplateByDoubleClick(ETTemplate* theTemplate);
    void removeImageBackgroundOnVisiblePages();
    void addSelectedItems(const ETOrderableItemList& items);
    void addList(const ETOrderableItemList& items) override;
    void downloadMoreBackgrounds();
    void downloadMoreContent();
    void clipboardCopy() override;
    void clipboardCut() override;
    void clipboardPaste() override;

private:
    QList<ETPhotoFunText*> selectedTextAreas() const;
    static bool textHasFocus(ETPhotoFunArea* area);
    // Resizable, and not on a cover, foil, cromolinen, leather or extra hole page.
    static bool mayResize(ETPhotoFunArea* area);
    // The colour of a colour command: the given one (grey on a grey-scale
    // product) or, without one, the colour button's of the action.
    QColor commandColour(const QColor* given, int actionType);
    void rotateSingleArea(int degrees);
    void rotateSelection(int degrees);
    void moveSelectedCentres(const std::function<QPoint(ETPhotoFunArea*)>& newCentre);
    // Every resizable selected area takes the size given for its position, around its centre; one step.
    void resizeSelectedAreas(const std::function<QSize(const ETPhotoFunPosition&)>& newSize);
    // Whether new and moved areas snap to the help grid.
    static bool snapAfterChanges();
    void runFramePositionDialog(ETFramePositionDialog* prepared);
    void removeImageBackgrounds(const ETPhotoFunPageList& pages);
    static QList<ETImage*> imagesOf(const ETOrderableItemList& items);
    // Offers to switch the lab correction off for a picture changed by an outside editor.
    static void askAboutEditedPicture(ETImage* picture);

signals:
    // The add-on download dialog for the current theme and product type with
    // the content kind (0 backgrounds, 1 content, 2 cliparts, 3 fadings); the
    // program's composition root opens it.
    void addOnDownloadRequested(int kind);

public:
    // The frame position dialog's accepted choices as editing steps.
    void applyFramePositionDialog(const ETFramePositionDialog& dialog);
};
