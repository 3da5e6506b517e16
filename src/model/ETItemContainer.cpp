/*
 * Keeps an ordered list of item pointers and tells the outside about its changes. insertItem and
 * removeItem are the silent primitives that alter the list and the itemChanged forwarding
 * together; the public add, insert and remove methods wrap them with containerChanged and the
 * signals. One forwarding connection per item serves all its occurrences in the list, so it is
 * dropped only when the last occurrence leaves. Methods that take a list work on a copy, because
 * itemList() hands out the member itself and a caller may pass it back in.
 */
#include "ETItemContainer.h"

#include "ETItemUserInterface.h"
#include "ETNullItem.h"
#include "ETProgressDisplay.h"

#include <QCoreApplication>

ETItemContainer::ETItemContainer(const QString& visibleDescription, int id, QObject* parent)
    : ETAbstractItem(visibleDescription, id, parent, nullptr)
{
    // The static initialiser runs for the first container only; one registration serves the whole
    // process.
    static const int registered = qRegisterMetaType<ETItemList>();
    Q_UNUSED(registered);
}

ETItemContainer::~ETItemContainer()
{
    for (ETAbstractItem* item : std::as_const(m_items))
        disconnectItem(item);
}

ETAbstractItem* ETItemContainer::itemWithId(int id) const
{
    for (ETAbstractItem* item : m_items) {
        if (item && item->id() == id)
            return item;
    }
    return nullptr;
}

ETAbstractItem* ETItemContainer::firstItem()
{
    if (!m_items.isEmpty())
        return m_items.first();
    // Made on first need and then kept, so image() can call through the result when the container
    // is empty.
    if (!m_nullItem)
        m_nullItem = std::make_unique<ETNullItem>();
    return m_nullItem.get();
}

ETItemList ETItemContainer::itemsWithClass(const QString& className) const
{
    // inherits() takes a plain character pointer; this array keeps the bytes alive for the loop.
    // Items of derived classes match as well.
    const QByteArray name = className.toLatin1();
    ETItemList found;
    for (ETAbstractItem* item : m_items) {
        if (item && item->inherits(name.constData()))
            found.append(item);
    }
    return found;
}

bool ETItemContainer::containsItem(int id)
{
    // The container's own id counts as contained; nested containers are searched through their own
    // containsItem.
    if (id == this->id())
        return true;
    for (ETAbstractItem* item : std::as_const(m_items)) {
        if (item && item->containsItem(id))
            return true;
    }
    return false;
}

QImage ETItemContainer::image()
{
    return firstItem()->image();
}

QImage ETItemContainer::image(const QSize& size)
{
    return firstItem()->image(size);
}

bool ETItemContainer::add(ETAbstractItem* item)
{
    if (!insertItem(item, nullptr))
        return false;
    emit newItemInContainer(this, item);
    containerChanged();
    return true;
}

ETAbstractItem* ETItemContainer::insert(ETAbstractItem* item, int index)
{
    // The position is turned into the neighbour that insertItem expects; a negative index appends
    // too.
    ETAbstractItem* before = index >= 0 && index < count() ? m_items.at(index) : nullptr;
    if (!insertItem(item, before))
        return nullptr;
    emit newItemInContainer(this, item);
    containerChanged();
    return item;
}

bool ETItemContainer::add(ETItemList& items, ETAbstractItem* before)
{
    // The list may belong to a caller that changes it while events run.
    const ETItemList toAdd = items;
    std::unique_ptr<ETProgressDisplay> progress = ETItemUserInterface::startProgress(
        QCoreApplication::translate("ETItemContainer", "Kopiere Bilder"), int(toAdd.size()));
    int refused = 0;
    for (ETAbstractItem* item : toAdd) {
        // A refused item advances the display too, since the total is the size of the whole list.
        if (progress)
            progress->increaseProgress(1);
        // The anchor stays the same for the whole run, which keeps the list order: A and B added
        // before X give A, X and then A, B, X.
        if (!insertItem(item, before))
            ++refused;
        else if (!before)
            emit newItemInContainer(this, item);
        // Tested after the insertion, so the current item stays in. Items left out by a cancel are
        // not counted as refused, and the result can still be true.
        if (progress && progress->wasCanceled())
            break;
    }
    progress.reset();
    if (before)
        emit everythingChanged();
    if (refused > 0)
        ETItemUserInterface::refusedItems(refused);
    containerChanged();
    return refused == 0;
}

void ETItemContainer::move(ETItemList& items, ETAbstractItem* before)
{
    const ETItemList toMove = items;
    for (ETAbstractItem* item : toMove) {
        // The anchor must stay in the list, or the lookup below would not find it and the item
        // would go to the end.
        if (item == before)
            continue;
        const qsizetype from = m_items.indexOf(item);
        if (from < 0)
            continue;
        m_items.removeAt(from);
        // Looked up after the removal, which may have shifted the anchor. Moving A before C in A,
        // B, C leaves B, C with C at 1, giving B, A, C; the former index 2 would put A behind C.
        const qsizetype to = before ? m_items.indexOf(before) : -1;
        if (to < 0)
            m_items.append(item);
        else
            m_items.insert(to, item);
    }
    containerChanged();
    emit everythingChanged();
}

void ETItemContainer::removeFrom(int index)
{
    if (index < 0)
        index = 0;
    while (count() > index) {
        ETAbstractItem* item = m_items.takeLast();
        // An occurrence further forward still needs the forwarding: cutting A, B, A at index 2
        // leaves the first A connected.
        if (!m_items.contains(item))
            disconnectItem(item);
    }
}

void ETItemContainer::removeLast(int n)
{
    // With 5 elements and n = 2 this cuts from index 3. An n above the count gives a negative
    // index, which removeFrom raises to 0, emptying the list.
    removeFrom(count() - n);
}

ETAbstractItem* ETItemContainer::insertItem(ETAbstractItem* item, ETAbstractItem* before)
{
    if (!acceptsItem(item, before))
        return nullptr;
    const qsizetype at = before ? m_items.indexOf(before) : -1;
    if (at < 0)
        m_items.append(item);
    else
        m_items.insert(at, item);
    if (item) {
        // The unique connection keeps an item that is listed twice from forwarding each change
        // twice.
        connect(item, &ETAbstractItem::itemChanged, this, &ETAbstractItem::itemChanged, Qt::UniqueConnection);
    }
    return item;
}

bool ETItemContainer::removeItem(ETAbstractItem* item)
{
    if (!item)
        return true;
    if (!m_items.contains(item))
        return false;
    disconnectItem(item);
    m_items.removeAll(item);
    return true;
}

void ETItemContainer::disconnectItem(ETAbstractItem* item)
{
    if (item)
        disconnect(item, &ETAbstractItem::itemChanged, this, &ETAbstractItem::itemChanged);
}

void ETItemContainer::removeAll()
{
    for (ETAbstractItem* item : std::as_const(m_items))
        disconnectItem(item);
    const ETItemList before = m_items;
    // Sent while the list is still filled; the copy lets receivers go through the former items
    // after the member is emptied.
    emit clearAll(this, before);
    m_items.clear();
    containerChanged();
    emit everythingChanged();
}

bool ETItemContainer::remove(ETAbstractItem* item, bool emitSignal)
{
    const bool removed = removeItem(item);
    if (removed) {
        // Runs before the signal, so receivers find the subclass already updated.
        containerChanged();
        if (emitSignal)
            emit itemRemovedFromContainer(this, item);
    }
    return removed;
}

void ETItemContainer::remove(ETItemList& list, bool emitSignal)
{
    const ETItemList toRemove = list;
    // Goes through the single removal, so containerChanged runs once per removed item, not once
    // for the list.
    for (ETAbstractItem* item : toRemove)
        remove(item, emitSignal);
}

bool ETItemContainer::remove(ETAbstractItem* item)
{
    return remove(item, true);
}

void ETItemContainer::remove(ETItemList& list)
{
    remove(list, true);
}
