// The icon view of a picture list: the image panel, the clipboard and search
// results, the DVD list, the assistant's pool and the online result pages.
// It shows an ETImageListModel, builds its context menu from the action
// types of its own action registry (whose actions call this view's slots)
// and turns the commands into calls on the model, on the current mode's
// controller or on other controllers.
//
// The decisions of the context menu and of dragging and dropping live in
// plain functions (entry lists, drop handlers); the event handlers only run
// the menu and the drag.
#pragma once

#include "ETImageList.h"
#include "ETProgramModeID.h"

#include <QListView>
#include <QPointer>

#include <functional>
#include <memory>

class ETActionRegistry;
class ETController;
class ETPhotoFunPage;
class ETImageListModel;
class QDrag;
class QMenu;
class QMimeData;

// What the context menu depends on besides the view's own state.
struct ETImageListMenuFacts
{
    int programMode = ProgramModeNone;
    // The editor's document has a page list.
    bool hasPageList = false;
    // The page list is a book-like product.
    bool book = false;
    // The two pages of a spread lie side by side (not above each other).
    bool sideBySide = false;
    // The document's assistant query.
    bool assistantAllowed = false;
    // Appearance "whiteLabelAssistant" of the "assistant" group.
    bool whiteLabelAssistant = false;
    bool showFilenames = false;
};

class ETImageListView : public QListView
{
    Q_OBJECT

public:
    enum ViewFlag {
        AcceptDrops = 1,
        NoActionEntries = 2,
        InsertAtDropPosition = 4,
        NoContextMenu = 8,
        SelectionMenu = 16,
        NoActionEntriesToo = 32,
    };

    explicit ETImageListView(QWidget* parent = nullptr, int viewFlags = 0);
    ~ETImageListView() override;

    int viewFlags() const { return m_viewFlags; }
    void setViewFlags(int flags);
    // The view's own registry; its actions reach this view's slots.
    ETActionRegistry* actions() const { return m_actions.get(); }

    void setModel(QAbstractItemModel* model) override;
    ETImageListModel* imageListModel() const;
    // Model flag 1 when a model is set, otherwise view flag 1.
    bool acceptsDrops() const;

    ETImageList selectedImages() const;
    ETImage* firstSelectedImage() const;

    // The facts of the running program for the context menu.
    static ETImageListMenuFacts currentMenuFacts();
    // The action entries of the context menu (0 a separator), with the
    // visibility and check state of this view's actions set for the facts;
    // empty for the view flags 1, 2, 4 and 32.
    QList<int> contextMenuEntries(const ETImageListMenuFacts& facts);
    // The context menu for the facts (the caller owns it); null with view
    // flag 8.
    virtual QMenu* createContextMenu(const ETImageListMenuFacts& facts);

    // Whether a drag with the data may enter.
    bool canAcceptDrag(const QMimeData* data) const;
    // Handles a drop of the data at the point from source (the widget that
    // started the drag, null for other programs); false when it held no
    // picture.
    virtual bool dropImages(const QMimeData* data, const QPoint& pos, QObject* source);
    // The picture nearest the point: the one at it, else the first met
    // going up from it, then down, then a column further left; invalid when
    // none.
    QModelIndex dropIndex(const QPoint& pos) const;
    // The row in front of which pictures dropped at the point are inserted:
    // the picture at the point, else the first one after the point in
    // reading order; the row count (the end) below or after the last one.
    int dropRow(const QPoint& pos) const;
    // The actions a drag out of this view offers.
    Qt::DropActions dragActions(Qt::DropActions supported) const;
    // After a drag of the pictures ended with the action: with model flag 4
    // a move or a copy takes them out of the model.
    void dragFinished(const ETImageList& dragged, Qt::DropAction result);

    // Runs a drag out of this view and gives back the action the drop
    // target performed; without one set, QDrag::exec. A test sets one that
    // hands the drag's data to a target as a drop, since a real drag ends
    // at once without a window system.
    using DragRunner = std::function<Qt::DropAction(QDrag* drag, Qt::DropActions actions)>;
    void setDragRunner(DragRunner runner);

signals:
    void lastDraggedDirectory(const QString& folder);
    void itemSelectionChanged();
    void sortModelByName();
    void sortModelByDate();
    void reloadDirectory();
    void addSelectedImages();
    void listViewActivated(ETImageListView* view);

public slots:
    virtual void iconsResized(const QSize& size);
    void removeSelectedImages();
    void turnMarkedCW();
    void turnMarkedCCW();
    void makeMarkedCover();
    void indexDoubleClicked(const QModelIndex& index);
    void currentImage2BackgroundLeft();
    void currentImage2BackgroundRight();
    void currentImage2BackgroundBoth();
    void findCurrentInBook();
    void findSimilarForCurrent();
    void searchImage();
    void makeCollageLeftFromSelected();
    void makeCollageRightFromSelected();
    void makeCollageBothFromSelected();
    void startBestShow();

protected slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    // The photo viewer on all pictures of the model from the start picture.
    void startBestShowAt(ETImage* start);
    // Drop acceptance, indicator and drag mode as acceptsDrops() says.
    void applyDropSettings();
    // The current mode's controller and the page a command acts on (the
    // first, the last or the first for both); null without pages.
    ETController* commandTarget(int which, ETPhotoFunPage** page) const;
    void setBackground(int which);
    void makeCollage(int which);

    int m_viewFlags;
    std::unique_ptr<ETActionRegistry> m_actions;
    DragRunner m_dragRunner;
    // The data of the drag this view runs, null when none runs; whether
    // that drag was dropped back onto this view (the drop moved the
    // pictures there already, nothing more may take them out).
    const QMimeData* m_ownDragData = nullptr;
    bool m_ownDragDroppedHere = false;
};
