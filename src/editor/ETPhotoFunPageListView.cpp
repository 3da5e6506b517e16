/*
 * Shows the spreads in a single row, and lets the user move them and drop pictures or templates on
 * them. Model changes are not passed on at once: dataChanged widens a collected area, and a timer
 * has updateChangedArea hand it to the base view and decide whether the overview is shown. Moving
 * a spread is done with the plain mouse events, from press to release, with m_movedSpread and
 * m_moving as its state; the drag events serve data from elsewhere. The context menu first works
 * out its entries and then applies the chosen one through the editor controller.
 */
#include "ETPhotoFunPageListView.h"

#include "ETActionContext.h"
#include "ETController.h"
#include "ETImageListDelegate.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgramModeID.h"
#include "ETTemplate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace {

// Milliseconds from the first collected change to the update.
constexpr int OverviewCoalesceDelay = 500;
constexpr int OverviewThemeBackgroundMask = 500;

// Whether the page carries on its previous page's theme background: both
// hold a theme background from the same template chain.
bool continuesThemeBackground(ETPhotoFunPage* page)
{
    ETPhotoFunPageListModel* pages = page ? page->model() : nullptr;
    ETPhotoFunPage* previous = pages ? pages->previousPage(page) : nullptr;
    if (!previous)
        return false;
    // One matching pair is enough. Root templates are compared, so two different templates derived
    // from the same root count as the same background.
    for (ETTemplate* own : page->backgroundTemplates(OverviewThemeBackgroundMask)) {
        for (ETTemplate* before : previous->backgroundTemplates(OverviewThemeBackgroundMask)) {
            if (own && before && own->rootTemplate() == before->rootTemplate())
                return true;
        }
    }
    return false;
}

} // namespace

ETPhotoFunPageListView::ETPhotoFunPageListView(QWidget* parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDropIndicatorShown(true);
    setResizeMode(QListView::Adjust);
    setWrapping(false);
    setUniformItemSizes(true);
    // Lays out the items in batches of 20 and returns to the event loop in between, so a long
    // document does not block the window.
    setLayoutMode(QListView::Batched);
    setBatchSize(20);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setMinimumWidth(300);
    // Only a starting value; createPageListView sets a smaller cell.
    setGridSize(QSize(250, 250));
    setDragDropMode(QAbstractItemView::DragDrop);
    setMovement(QListView::Snap);
    auto* delegate = new ETImageListDelegate(this);
    delegate->setHighlightColor(QColor());
    setItemDelegate(delegate);
    setEnabled(true);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ETPhotoFunPageListView::updateChangedArea);
}

// The base class knows nothing of the extra reset connection, so it is cut here; otherwise resets
// of the former model would go on starting the timer.
void ETPhotoFunPageListView::setModel(QAbstractItemModel* model)
{
    if (m_resetConnection)
        disconnect(m_resetConnection);
    QListView::setModel(model);
    if (model)
        m_resetConnection = connect(model, &QAbstractItemModel::modelReset, this, &ETPhotoFunPageListView::dataReset);
}

// A running timer is not restarted. Changes at 0, 200 and 400 ms give one update at 500 ms;
// restarting would put it off to 900 ms, and with steady changes for ever.
void ETPhotoFunPageListView::startTimer()
{
    if (!m_timer.isActive())
        m_timer.start(OverviewCoalesceDelay);
}

// Holds the change back from the base view and joins it to the collected rows: 2 to 3 and then 5
// to 6 become 2 to 6, the rows between included. An invalid corner means that nothing is collected
// yet. The roles are dropped, so the later update counts for all of them.
void ETPhotoFunPageListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QList<int>&)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_topLeft.isValid() || !m_bottomRight.isValid()) {
        m_topLeft = topLeft;
        m_bottomRight = bottomRight;
    } else {
        if (topLeft.row() < m_topLeft.row())
            m_topLeft = topLeft;
        if (bottomRight.row() > m_bottomRight.row())
            m_bottomRight = bottomRight;
    }
    startTimer();
}

// The reset itself reaches the base view by its own connection; the timer is needed here because
// the new row count may show or hide the overview.
void ETPhotoFunPageListView::dataReset()
{
    startTimer();
}

void ETPhotoFunPageListView::updateChangedArea()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // After a reset alone no area is collected; the visibility below is still brought up to date.
    if (m_topLeft.isValid() && m_bottomRight.isValid()) {
        QListView::dataChanged(m_topLeft, m_bottomRight);
        ++m_updates;
    }
    // A single spread needs no overview: one row hides it, two rows show it.
    const bool wanted = model() && model()->rowCount() > 1;
    // Directly inside a dock the whole dock is switched, and shown only in editor mode. Elsewhere
    // the view switches itself, whatever the mode.
    if (auto* dock = qobject_cast<QDockWidget*>(parentWidget())) {
        const bool shown = wanted && ETActionContext::instance()->currentProgramMode() == ProgramModeEditor;
        dock->setVisible(shown);
        dock->setEnabled(shown);
    } else {
        setVisible(wanted);
        setEnabled(wanted);
    }
    // Emptied so that the next change starts a new area and does not widen the one just drawn.
    m_topLeft = QPersistentModelIndex();
    m_bottomRight = QPersistentModelIndex();
}

void ETPhotoFunPageListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(ETPhotoFunDoublePageListModel::mimeType())) {
        // Spreads are moved only within this overview.
        if (event->source() != this) {
            event->ignore();
            return;
        }
        QListView::dragEnterEvent(event);
        return;
    }
    // Other data is let in for now; whether it fits depends on the spread under the mouse, which
    // dragMoveEvent checks.
    event->accept();
}

void ETPhotoFunPageListView::dragMoveEvent(QDragMoveEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(ETPhotoFunDoublePageListModel::mimeType())) {
        if (event->source() != this) {
            event->ignore();
            return;
        }
        QListView::dragMoveEvent(event);
        return;
    }
    bool accepted = false;
    // The view works with the spread list or the page list; with any other model the drop is
    // refused.
    if (auto* spreads = qobject_cast<ETPhotoFunDoublePageListModel*>(model()))
        accepted = spreads->canDropOnRow(index.row(), data);
    else if (auto* pages = qobject_cast<ETPhotoFunPageListModel*>(model()))
        accepted = pages->canDropMimeData(index.row(), data, ETPhotoFunAreaList());
    if (accepted) {
        // A copy, so that the source of the drag does not take its pictures or templates away.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ETPhotoFunPageListView::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasFormat(ETPhotoFunDoublePageListModel::mimeType()) && event->source() != this) {
        event->ignore();
        return;
    }
    QListView::dropEvent(event);
}

void ETPhotoFunPageListView::mousePressEvent(QMouseEvent* event)
{
    // Clears what an earlier move may have left behind, such as one whose release never arrived
    // here.
    endSpreadMove();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && (index.flags() & Qt::ItemIsDragEnabled)) {
        // Only a candidate so far: the move begins in mouseMoveEvent, and a plain click still
        // selects through the base view.
        m_movedSpread = index;
        m_pressedAt = event->position().toPoint();
    }
    QListView::mousePressEvent(event);
}

void ETPhotoFunPageListView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_movedSpread.isValid() || !(event->buttons() & Qt::LeftButton)) {
        QListView::mouseMoveEvent(event);
        return;
    }
    // Horizontal and vertical distance are added: with a drag distance of 10, a way of 6 and 4
    // pixels starts the move, 5 and 4 does not. Once started, it stays on even if the mouse
    // returns.
    if (!m_moving
        && (event->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_moving = true;
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    // The base view would start a drag of its own, or select on the way.
    event->accept();
}

void ETPhotoFunPageListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_moving || event->button() != Qt::LeftButton) {
        endSpreadMove();
        QListView::mouseReleaseEvent(event);
        return;
    }
    // Read before endSpreadMove clears it. It is -1 when the spread has meanwhile left the model,
    // and then nothing is moved.
    const int from = m_movedSpread.isValid() ? m_movedSpread.row() : -1;
    endSpreadMove();
    const QModelIndex target = indexAt(event->position().toPoint());
    auto* spreads = qobject_cast<ETPhotoFunDoublePageListModel*>(model());
    if (spreads && from >= 0 && target.isValid() && target.row() != from) {
        // The same spread data a drag carries, dropped on the spread under
        // the mouse: the model decides whether it goes there.
        std::unique_ptr<QMimeData> data(spreads->mimeData({spreads->index(from)}));
        // The data object belongs to this method and is freed at its end. Row and column -1 with
        // the target as parent is Qt's form for a drop right on an item, not between two.
        if (spreads->canDropOnRow(target.row(), data.get()))
            spreads->dropMimeData(data.get(), Qt::MoveAction, -1, -1, target);
    }
    event->accept();
}

void ETPhotoFunPageListView::keyPressEvent(QKeyEvent* event)
{
    // Nothing has to be undone, as the model is changed only on release. The release that follows
    // finds no move and goes to the base view.
    if (m_moving && event->key() == Qt::Key_Escape) {
        endSpreadMove();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

// Can be called with no move under way; the cursor is only reset if a move had changed it.
void ETPhotoFunPageListView::endSpreadMove()
{
    if (m_moving)
        viewport()->unsetCursor();
    m_moving = false;
    m_movedSpread = QPersistentModelIndex();
}

// The position decides only whether there is a menu. What it offers, and what applyMenuEntry then
// does, goes by the editor's current page and visible pages.
QList<ETPhotoFunPageListView::MenuEntry> ETPhotoFunPageListView::menuEntriesAt(const QPoint& viewportPosition) const
{
    if (!indexAt(viewportPosition).isValid())
        return {};
    auto* editor = qobject_cast<ETPhotoFunController*>(ETActionContext::instance()->currentController());
    if (!editor || !(editor->flags() & ETController::EditsPages))
        return {};
    QList<MenuEntry> entries;
    ETPhotoFunPage* active = editor->currentPage();
    const ETPhotoFunPageList visible = editor->visiblePages();
    const bool allNormal = std::all_of(visible.cbegin(), visible.cend(),
                                       [](ETPhotoFunPage* page) { return page->type() == NORMALPAGE; });
    // Inserting needs a current page that does not continue its predecessor's theme background,
    // and only normal pages in view, so a cover spread offers just the removal.
    if (active && !continuesThemeBackground(active) && allNormal)
        entries.append(InsertSpread);
    entries.append(RemoveSpread);
    return entries;
}

QString ETPhotoFunPageListView::menuEntryText(MenuEntry entry)
{
    return entry == InsertSpread ? tr("Neue Doppelseite einfügen") : tr("Doppelseite entfernen");
}

void ETPhotoFunPageListView::applyMenuEntry(MenuEntry entry)
{
    // Looked up again, because the current controller may have changed while the menu ran its own
    // event loop.
    auto* editor = qobject_cast<ETPhotoFunController*>(ETActionContext::instance()->currentController());
    if (!editor)
        return;
    if (entry == InsertSpread)
        editor->pageCount()->moveEmptyDoublePagesToFront();
    else
        editor->pageCount()->clearDoublePageAndMoveToEnd();
}

void ETPhotoFunPageListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QList<MenuEntry> entries = menuEntriesAt(event->pos());
    if (entries.isEmpty())
        return;
    QMenu menu(this);
    // The entry travels as a number in the action's data, so the choice does not depend on the
    // translated text.
    for (MenuEntry entry : entries)
        menu.addAction(menuEntryText(entry))->setData(int(entry));
    // The menu's own loop; the decision lies in menuEntriesAt and applyMenuEntry.
    const QAction* chosen = menu.exec(event->globalPos());
    // Null when the menu was closed without a choice.
    if (chosen)
        applyMenuEntry(MenuEntry(chosen->data().toInt()));
}
