/*
 * Shows a picture list model as icons and turns user input into calls on the model, the controller
 * and the shared services. Most commands work on selectedImages or its first picture, which the
 * model works out from the selected rows, so header rows need no care here. A drag runs inside
 * startDrag, and a drop on the same view arrives in dropEvent while startDrag is still waiting;
 * m_ownDragData and m_ownDragDroppedHere link the two, so that pictures moved within the list are
 * not removed again afterwards. The context menu is built in steps: currentMenuFacts collects the
 * program state, contextMenuEntries picks and adjusts the entries, and createContextMenu makes the
 * menu.
 */
#include "ETImageListView.h"

#include "ETActionContext.h"
#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETController.h"
#include "ETEditorAccess.h"
#include "ETFilterController.h"
#include "ETImage.h"
#include "ETImageListDelegate.h"
#include "ETImageListModel.h"
#include "ETImageListModelClustered.h"
#include "ETLogger.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPictureAccess.h"
#include "ETProgramModeID.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

namespace {

constexpr int ImageListMenuGroup = 24;
constexpr int DVDMenuGroup = 25;
constexpr int ImageListAssistantAction = 41;
constexpr int ImageListAddSelectedAction = 73;
constexpr int ImageListShowFilenamesAction = 77;
constexpr int ImageListFindInBookAction = 93;
// Photo viewer features: delete, full screen, navigation, change folder;
// the prints mode adds the cart.
constexpr int ImageListBestShowFeatures = 1 | 4 | 8 | 32;
constexpr int ImageListBestShowCartFeature = 2;

// Picks the page for a background or collage: LeftPage takes the first current page, RightPage the
// last, and BothPages the first together with a flag. With a single current page, left and right
// are the same page.
enum ETImageListPage { LeftPage, RightPage, BothPages };

} // namespace

ETImageListView::ETImageListView(QWidget* parent, int viewFlags)
    : QListView(parent)
    , m_viewFlags(viewFlags)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Snap);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setResizeMode(QListView::Adjust);
    setSpacing(5);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(true);
    // Comes after setMovement, which switches drag and drop by itself. There is no model yet, so
    // m_viewFlags decides until setModel asks again.
    applyDropSettings();
    setItemDelegate(new ETImageListDelegate(this));
    // A reset makes the view read its items anew, and it drops the selection as well.
    connect(ETConfigGeneral::instance(), &ETConfigGeneral::showTextInBrowserChanged, this, &QAbstractItemView::reset);
    m_actions = std::make_unique<ETActionRegistry>(this);
}

// Defined here, where ETActionRegistry is a complete type, as deleting m_actions requires.
ETImageListView::~ETImageListView() = default;

void ETImageListView::applyDropSettings()
{
    if (acceptsDrops()) {
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setAutoScroll(true);
    } else {
        // This mode also stops the view from accepting drops, so nothing is left over from an
        // earlier model that took them.
        setDragDropMode(QAbstractItemView::DragOnly);
    }
}

void ETImageListView::setViewFlags(int flags)
{
    m_viewFlags = flags;
    applyDropSettings();
}

void ETImageListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    // Whether drops are taken may change with the model (its flag 1).
    applyDropSettings();
    auto* images = qobject_cast<ETImageListModel*>(model);
    if (!images)
        return;
    // The unique connections keep one request from sorting or reloading twice when the same model
    // is set again.
    connect(this, &ETImageListView::sortModelByName, images, &ETImageListModel::sortByName, Qt::UniqueConnection);
    connect(this, &ETImageListView::sortModelByDate, images, &ETImageListModel::sortByDate, Qt::UniqueConnection);
    connect(this, &ETImageListView::reloadDirectory, images, &ETImageListModel::reloadLastLoadedDirectory,
            Qt::UniqueConnection);
    // The header rows of the clustered model are wider than the pictures.
    setUniformItemSizes(!qobject_cast<ETImageListModelClustered*>(model));
}

ETImageListModel* ETImageListView::imageListModel() const
{
    return qobject_cast<ETImageListModel*>(model());
}

bool ETImageListView::acceptsDrops() const
{
    // A picture list model overrules the view's own flag; m_viewFlags counts only without a model
    // or with one of another kind.
    if (ETImageListModel* images = imageListModel())
        return images->modelFlags() & ETImageListModelAcceptsDrops;
    return m_viewFlags & AcceptDrops;
}

ETImageList ETImageListView::selectedImages() const
{
    ETImageListModel* images = imageListModel();
    // A view without a model has no selection model either, so both are tested before use.
    if (!images || !selectionModel())
        return {};
    return images->imagesOfIndexes(selectionModel()->selectedIndexes());
}

ETImage* ETImageListView::firstSelectedImage() const
{
    const ETImageList images = selectedImages();
    return images.isEmpty() ? nullptr : images.first();
}

// ----- context menu

ETImageListMenuFacts ETImageListView::currentMenuFacts()
{
    ETImageListMenuFacts facts;
    facts.programMode = ETActionContext::instance()->currentProgramMode();
    facts.whiteLabelAssistant = ETAppearanceConfig::instance()->isWhiteLabelAssistant();
    facts.showFilenames = ETConfigGeneral::instance()->showFilenamesInBrowser();
    // The page facts are filled only in the editor and with a page list; otherwise hasPageList
    // keeps its default and contextMenuEntries leaves the page entries alone.
    if (facts.programMode == ProgramModeEditor) {
        ETPhotoFunModel* document = ETEditorAccess::instance()->currentModel();
        if (document && document->pageListModel()) {
            facts.hasPageList = true;
            facts.book = document->pageListModel()->isBookLikeProduct();
            facts.sideBySide = document->horizontalPages();
            facts.assistantAllowed = document->assistantAllowed();
        }
    }
    return facts;
}

// Besides returning the entries, this sets their visible and checked state in m_actions, so it has
// to run before createMenu for each menu. The result also depends on the view flags and the
// current selection, not on the facts alone.
QList<int> ETImageListView::contextMenuEntries(const ETImageListMenuFacts& facts)
{
    if (m_viewFlags & (AcceptDrops | NoActionEntries | InsertAtDropPosition | NoActionEntriesToo))
        return {};
    if (facts.programMode == ProgramModeDVD)
        return m_actions->actionTypes(DVDMenuGroup);

    QList<int> entries = m_actions->actionTypes(ImageListMenuGroup);
    // The assistant comes last, and only for the white-label assistant.
    entries.removeAll(ImageListAssistantAction);
    if (facts.whiteLabelAssistant)
        entries.append(ImageListAssistantAction);

    if (facts.programMode == ProgramModeEditor && facts.hasPageList) {
        const bool sideBySide = facts.book && facts.sideBySide;
        const bool aboveEachOther = facts.book && !facts.sideBySide;
        // The three conditions exclude each other and cover all cases, so one group of page
        // entries shows at a time: book with pages side by side, book with pages above each other,
        // or no book.
        for (int type : {79, 81, 82, 86, 87, 89})
            m_actions->setVisible(type, sideBySide);
        for (int type : {78, 80, 85, 88})
            m_actions->setVisible(type, aboveEachOther);
        for (int type : {83, 84})
            m_actions->setVisible(type, !facts.book);
        // Even when the entry is in the list, it shows only if the document allows the assistant.
        m_actions->setVisible(ImageListAssistantAction, facts.assistantAllowed);
    }
    ETImage* first = firstSelectedImage();
    m_actions->setVisible(ImageListFindInBookAction, first && first->bookReferences() != 0);
    m_actions->setChecked(ImageListShowFilenamesAction, facts.showFilenames);
    return entries;
}

// Returns null when the view has no menu; otherwise the caller deletes the menu after use.
// SelectionMenu replaces the registry entries by a single one, disabled while nothing is selected.
QMenu* ETImageListView::createContextMenu(const ETImageListMenuFacts& facts)
{
    if (m_viewFlags & NoContextMenu)
        return nullptr;
    if (m_viewFlags & SelectionMenu) {
        auto* menu = new QMenu(this);
        QAction* add = menu->addAction(tr("Markierte Bilder zur Auswahl hinzufügen"));
        add->setEnabled(!selectedImages().isEmpty());
        connect(add, &QAction::triggered, this, &ETImageListView::addSelectedImages);
        return menu;
    }
    return m_actions->createMenu(contextMenuEntries(facts), this);
}

void ETImageListView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu(currentMenuFacts());
    if (!menu)
        return;
    menu->exec(event->globalPos());
    // The menu is a child of the view, so without this one more would pile up with each right
    // click until the view goes.
    delete menu;
}

// ----- drag and drop

bool ETImageListView::canAcceptDrag(const QMimeData* data) const
{
    return acceptsDrops() && data && data->hasFormat(QStringLiteral("text/uri-list"));
}

void ETImageListView::dragEnterEvent(QDragEnterEvent* event)
{
    // The base class goes first because it may refuse the drag; accepting afterwards overrules it.
    QListView::dragEnterEvent(event);
    if (canAcceptDrag(event->mimeData()))
        event->accept();
}

void ETImageListView::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class still does the drop indicator and the scrolling, but its verdict on the
    // position is overruled by the next line.
    QListView::dragMoveEvent(event);
    event->acceptProposedAction();
}

bool ETImageListView::dropImages(const QMimeData* data, const QPoint& pos, QObject* source)
{
    const ETImageList images = ETImageList::fromMimeData(data);
    if (images.isEmpty())
        return false;
    // Pictures are fetched first (online ones may take a while): look the
    // model up afterwards.
    ETImageListModel* model = imageListModel();
    const bool fromHere = source == this;
    // The picture the dropped ones go in front of, found before dragged
    // pictures leave their places; none: they go to the end.
    ETImage* before = nullptr;
    if (acceptsDrops() && model && (m_viewFlags & InsertAtDropPosition)) {
        // Walks on from the drop row past header rows, which have no picture, and past the dragged
        // pictures themselves. With A, B, C, D and B dropped on itself, C is found; B is taken out
        // and put back before C, so the order stays the same.
        for (int row = dropRow(pos); row < model->rowCount() && !before; ++row) {
            ETImage* next = model->imageAt(model->index(row, 0));
            if (next && !images.contains(next))
                before = next;
        }
    }
    // Taken out before they go in again, so a move inside the list leaves no duplicates. The
    // picture found above is not among them, so it is still there to mark the place.
    if (fromHere && model)
        model->removeImages(images);
    if (acceptsDrops() && model) {
        // The place in the model's own list of pictures (a grouped list
        // shows heading rows between them).
        if (before)
            model->insertImages(images, model->index(int(model->images().indexOf(before)), 0));
        else
            model->addImages(images, false);
    }
    // Only pictures from elsewhere report their folder, and the first one stands for the whole
    // drop.
    if (!fromHere)
        emit lastDraggedDirectory(images.first()->fileInfo().absolutePath());
    return true;
}

void ETImageListView::dropEvent(QDropEvent* event)
{
    // The view's own drag let go on it again is a move inside the list.
    const bool own = m_ownDragData && (event->source() == this || event->mimeData() == m_ownDragData);
    // Tells the waiting startDrag that the drop has already done the move.
    if (own)
        m_ownDragDroppedHere = true;
    // An own drag is passed on as coming from this view even when the event names another source;
    // dropImages would otherwise add the pictures without first taking them out.
    dropImages(event->mimeData(), event->position().toPoint(), own ? this : event->source());
    event->acceptProposedAction();
}

QModelIndex ETImageListView::dropIndex(const QPoint& pos) const
{
    QAbstractItemModel* m = model();
    if (!m || m->rowCount(rootIndex()) == 0 || pos.x() < 0 || pos.y() < 0)
        return {};
    const QModelIndex direct = indexAt(pos);
    if (direct.isValid())
        return direct;
    const int bottom = viewport()->height();
    // Searches pixel by pixel for the nearest item: in the point's own column first upwards, then
    // downwards, then the same one column further left. From (200, 50) it tries (200, 49) up to
    // the top, then (200, 51) down to the bottom, then x = 199. Items to the right of the point
    // are not found unless they cross its column.
    for (int x = pos.x(); x >= 0; --x) {
        for (int y = pos.y() - 1; y >= 0; --y) {
            const QModelIndex index = indexAt(QPoint(x, y));
            if (index.isValid())
                return index;
        }
        for (int y = pos.y() + 1; y < bottom; ++y) {
            const QModelIndex index = indexAt(QPoint(x, y));
            if (index.isValid())
                return index;
        }
    }
    return {};
}

int ETImageListView::dropRow(const QPoint& pos) const
{
    QAbstractItemModel* m = model();
    if (!m)
        return 0;
    const int rows = m->rowCount(rootIndex());
    const QModelIndex direct = indexAt(pos);
    if (direct.isValid())
        return direct.row();
    // In reading order: the first picture on a line below the point, or on
    // the point's line to its right.
    for (int row = 0; row < rows; ++row) {
        // With three pictures per line and lines at y 0 to 79 and 80 to 159, a point at y 40
        // behind the third picture matches none of rows 0 to 2; row 3 starts below it, so the drop
        // goes between the lines. Behind the last picture the result is the row count.
        const QRect rect = visualRect(m->index(row, 0, rootIndex()));
        const bool below = rect.top() > pos.y();
        const bool rightOnTheLine = rect.top() <= pos.y() && rect.bottom() >= pos.y() && rect.left() > pos.x();
        if (below || rightOnTheLine)
            return row;
    }
    return rows;
}

Qt::DropActions ETImageListView::dragActions(Qt::DropActions supported) const
{
    ETImageListModel* model = imageListModel();
    // A model whose drags move offers only the move, whatever the view supports.
    if (model && (model->modelFlags() & ETImageListModelDragMoves))
        return Qt::MoveAction;
    return supported;
}

void ETImageListView::dragFinished(const ETImageList& dragged, Qt::DropAction result)
{
    ETImageListModel* model = imageListModel();
    if (!model || !(model->modelFlags() & ETImageListModelDragMoves))
        return;
    // A target that reports a copy counts as having taken the pictures too; only a drag that ends
    // in neither leaves them in the list.
    if (result == Qt::MoveAction || result == Qt::CopyAction)
        model->removeImages(dragged);
}

void ETImageListView::setDragRunner(DragRunner runner)
{
    m_dragRunner = std::move(runner);
}

void ETImageListView::startDrag(Qt::DropActions supportedActions)
{
    // Fetched before the drag runs, since a drop may change the selection and dragFinished needs
    // the pictures that were dragged.
    const ETImageList images = selectedImages();
    ETLogger::instance()->log(QStringLiteral("DND: I=%1").arg(images.size()));
    if (!imageListModel())
        return;
    // The drag runs its own event loop, in which the view may be destroyed; no member may be
    // touched afterwards until self has been tested.
    QPointer<ETImageListView> self(this);
    auto* drag = new QDrag(this);
    drag->setMimeData(ETImageList::mimeData(images));
    const Qt::DropActions actions = dragActions(supportedActions);
    // dropEvent compares against this pointer to recognise the view's own drag.
    m_ownDragData = drag->mimeData();
    m_ownDragDroppedHere = false;
    Qt::DropAction result = Qt::IgnoreAction;
    if (m_dragRunner) {
        // Held apart: the view may go while the drag runs.
        const DragRunner run = m_dragRunner;
        // The runner may have deleted the drag itself, so it is released only if it still exists.
        QPointer<QDrag> running(drag);
        result = run(drag, actions);
        if (running)
            running->deleteLater();
    } else {
        result = drag->exec(actions);
    }
    if (!self)
        return;
    // From here on a drop no longer counts as the view's own.
    m_ownDragData = nullptr;
    // Dropped back here, the drop has put the pictures in their new place:
    // taking them out as moved away would lose them.
    if (!m_ownDragDroppedHere)
        dragFinished(images, result);
}

// ----- slots

void ETImageListView::iconsResized(const QSize& size)
{
    setIconSize(size);
}

void ETImageListView::removeSelectedImages()
{
    if (ETImageListModel* model = imageListModel())
        model->removeImages(selectedImages());
}

void ETImageListView::turnMarkedCW()
{
    if (ETImageListModel* model = imageListModel())
        model->turnClockwise(selectedImages());
}

void ETImageListView::turnMarkedCCW()
{
    if (ETImageListModel* model = imageListModel())
        model->turnAntiClockwise(selectedImages());
}

void ETImageListView::makeMarkedCover()
{
    ETImageListModel* model = imageListModel();
    ETImage* first = firstSelectedImage();
    // Only the first selected picture becomes the cover; with nothing selected the present one
    // stays.
    if (model && first)
        model->setHighlightedImage(first);
}

// The general settings choose between starting the viewer at the clicked picture and triggering
// the add action. That action is triggered in the shared registry, not in this view's m_actions,
// and is not told the index.
void ETImageListView::indexDoubleClicked(const QModelIndex& index)
{
    if (ETConfigGeneral::instance()->doubleClickActionIsStartBestShow()) {
        ETImageListModel* model = imageListModel();
        startBestShowAt(model ? model->imageAt(index) : nullptr);
        return;
    }
    ETActionRegistry::instance()->trigger(ImageListAddSelectedAction);
}

void ETImageListView::startBestShow()
{
    startBestShowAt(firstSelectedImage());
}

void ETImageListView::startBestShowAt(ETImage* start)
{
    ETImageListModel* model = imageListModel();
    // The viewer gets the whole picture list, not just the selection, and start only names the
    // picture to begin with; it is null when nothing is selected.
    const ETImageList all = model ? model->images() : ETImageList();
    int features = ImageListBestShowFeatures;
    if (ETActionContext::instance()->currentProgramMode() == ProgramModeFoto)
        features |= ImageListBestShowCartFeature;
    ETPictureAccess::instance()->showInViewer(features, all, start);
}

// Sets page only when it returns a controller. Without a controller or current pages it returns
// null and leaves page untouched, so callers test the result before using it.
ETController* ETImageListView::commandTarget(int which, ETPhotoFunPage** page) const
{
    ETController* controller = ETActionContext::instance()->currentController();
    if (!controller)
        return nullptr;
    const ETPhotoFunPageList pages = controller->currentPages();
    if (pages.isEmpty())
        return nullptr;
    *page = which == RightPage ? pages.last() : pages.first();
    return controller;
}

void ETImageListView::setBackground(int which)
{
    ETPhotoFunPage* page = nullptr;
    // Only the first selected picture is used, null if there is none, whereas makeCollage passes
    // on the whole selection.
    if (ETController* controller = commandTarget(which, &page))
        controller->setImageBackground(page, firstSelectedImage(), which == BothPages);
}

void ETImageListView::makeCollage(int which)
{
    ETPhotoFunPage* page = nullptr;
    if (ETController* controller = commandTarget(which, &page))
        controller->makeCollage(selectedImages(), page, which == BothPages);
}

void ETImageListView::currentImage2BackgroundLeft()
{
    setBackground(LeftPage);
}

void ETImageListView::currentImage2BackgroundRight()
{
    setBackground(RightPage);
}

void ETImageListView::currentImage2BackgroundBoth()
{
    setBackground(BothPages);
}

void ETImageListView::makeCollageLeftFromSelected()
{
    makeCollage(LeftPage);
}

void ETImageListView::makeCollageRightFromSelected()
{
    makeCollage(RightPage);
}

void ETImageListView::makeCollageBothFromSelected()
{
    makeCollage(BothPages);
}

void ETImageListView::findCurrentInBook()
{
    if (ETController* controller = ETActionContext::instance()->currentController())
        controller->findInBook(firstSelectedImage());
}

void ETImageListView::findSimilarForCurrent()
{
    ETFilterController::instance()->run(firstSelectedImage());
}

void ETImageListView::searchImage()
{
    ETPictureAccess::instance()->openOnlineSearch(firstSelectedImage());
}

void ETImageListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    const int total = selectionModel() ? int(selectionModel()->selectedIndexes().size()) : 0;
    // The plus and minus numbers count selection ranges, T counts single items: five adjoining
    // rows selected as one range log +1 with T=5.
    ETLogger::instance()->log(
        QStringLiteral("ILVSC: +%1 -%2. T=%3").arg(selected.size()).arg(deselected.size()).arg(total));
    emit itemSelectionChanged();
}

void ETImageListView::enterEvent(QEnterEvent* event)
{
    QListView::enterEvent(event);
    // The view passes itself along, so a receiver serving several lists knows which one the mouse
    // has entered.
    emit listViewActivated(this);
}
