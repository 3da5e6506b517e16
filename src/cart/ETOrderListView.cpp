/*
 * Shows an order's lines as an icon grid and turns double clicks, drops and removals into calls on
 * the model. The in-place editor opens through the edit triggers, while a double click goes to
 * edit() and from there to the model's editPicture. Methods that need the order model fetch it
 * through orderListModel(), which gives null when no model or one of another type is set.
 */
#include "ETOrderListView.h"

#include "ETActionRegistry.h"
#include "ETImageList.h"
#include "ETOrderListModel.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>

ETOrderListView::ETOrderListView(QWidget* parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setSpacing(5);
    setResizeMode(QListView::Adjust);
    setMinimumSize(300, 300);
    setDropIndicatorShown(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setItemDelegate(&m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    // Rests on the model, which gives its icon size as the size hint whatever the picture's shape.
    setUniformItemSizes(true);
    connect(this, &QAbstractItemView::doubleClicked, this, qOverload<const QModelIndex&>(&ETOrderListView::edit));
    if (QAction* action = ETActionRegistry::instance()->getAction(96))
        addAction(action);
}

ETOrderListView::~ETOrderListView()
{
    // The delegate is a member: the view must not use it while it goes.
    setItemDelegate(nullptr);
}

ETOrderListModel* ETOrderListView::orderListModel() const
{
    return qobject_cast<ETOrderListModel*>(model());
}

QList<ETOrderItem*> ETOrderListView::selectedOrderItems() const
{
    const ETOrderListModel* lines = orderListModel();
    return lines ? lines->orderItems(selectedIndexes()) : QList<ETOrderItem*>();
}

QModelIndexList ETOrderListView::selectedIndexes() const
{
    // Before a model is set there is no selection model, and the list is empty.
    return selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
}

void ETOrderListView::edit(const QModelIndex& index)
{
    if (ETOrderListModel* lines = orderListModel())
        lines->editPicture(index);
}

void ETOrderListView::checkSelection()
{
    emit somethingSelected(selectionModel() && selectionModel()->hasSelection());
}

void ETOrderListView::removeSelectedOrderItems()
{
    // The lines are resolved from the selection before the call, as the model's reset clears it.
    if (ETOrderListModel* lines = orderListModel())
        lines->removeOrderItems(selectedOrderItems());
}

void ETOrderListView::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void ETOrderListView::dragMoveEvent(QDragMoveEvent* event)
{
    // Accepted without asking the base class, which would look for a drop flag that the model's
    // flags do not give.
    event->acceptProposedAction();
}

void ETOrderListView::dropEvent(QDropEvent* event)
{
    const ETImageList pictures = ETImageList::fromMimeData(event->mimeData());
    ETOrderListModel* lines = orderListModel();
    if (!pictures.isEmpty() && lines)
        lines->addImages(pictures);
    event->acceptProposedAction();
}
