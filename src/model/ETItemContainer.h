// An item that holds an ordered list of other items (not owned), forwards
// their itemChanged and announces every addition and removal. Abstract: the
// subclass decides which items it accepts and reacts to every change (the
// cart order derives from it). An item may appear twice; removal takes out
// every occurrence.
#pragma once

#include "ETAbstractItem.h"
#include "ETItemList.h"

#include <QString>

#include <memory>

class ETNullItem;

class ETItemContainer : public ETAbstractItem
{
    Q_OBJECT

public:
    ETItemContainer(const QString& visibleDescription, int id, QObject* parent = nullptr);
    ~ETItemContainer() override;

    ETItemList* itemList() { return &m_items; }
    int count() const { return int(m_items.size()); }
    int indexOf(ETAbstractItem* item) const { return int(m_items.indexOf(item)); }
    // The first element with the id, else null.
    ETAbstractItem* itemWithId(int id) const;
    // The first element; for an empty container a placeholder ETNullItem
    // that the container owns.
    ETAbstractItem* firstItem();

    bool containsItem(int id) override;
    QImage image() override;
    QImage image(const QSize& size) override;

    // Called after every change of the list.
    virtual void containerChanged() = 0;
    // insertItem(item, null); when taken: newItemInContainer, containerChanged.
    virtual bool add(ETAbstractItem* item);
    // Before the element at index, or appended when index is not below the
    // count; when taken: newItemInContainer, containerChanged.
    virtual ETAbstractItem* insert(ETAbstractItem* item, int index);
    // Adds many items with a progress display; refused items are counted
    // and reported. Appended items are announced one by one, inserted ones
    // by one everythingChanged. True when none was refused.
    virtual bool add(ETItemList& items, ETAbstractItem* before);
    // Moves the items, in list order, before `before` (null: to the end);
    // then containerChanged and everythingChanged.
    virtual void move(ETItemList& items, ETAbstractItem* before);
    // Removes every element from index on, silently.
    virtual void removeFrom(int index);
    virtual void removeLast(int n);
    // Inserts before `before` (appends when null or not an element) when
    // acceptsItem agrees, and forwards the item's itemChanged; no signal.
    virtual ETAbstractItem* insertItem(ETAbstractItem* item, ETAbstractItem* before);
    // true for null (nothing done), false for an item not in the list;
    // else takes out every occurrence; no signal.
    virtual bool removeItem(ETAbstractItem* item);
    virtual bool acceptsItem(ETAbstractItem* item, ETAbstractItem* before) = 0;

public slots:
    ETItemList itemsWithClass(const QString& className) const;
    // clearAll(this, the list), empties it (the items live on),
    // containerChanged, everythingChanged.
    virtual void removeAll();
    virtual bool remove(ETAbstractItem* item, bool emitSignal);
    virtual void remove(ETItemList& list, bool emitSignal);
    bool remove(ETAbstractItem* item);
    void remove(ETItemList& list);

signals:
    void newItemInContainer(ETItemContainer* container, ETAbstractItem* item);
    void itemRemovedFromContainer(ETItemContainer* container, ETAbstractItem* item);
    void everythingChanged();
    void clearAll();
    void clearAll(ETItemContainer* container, ETItemList items);

private:
    void disconnectItem(ETAbstractItem* item);

    ETItemList m_items;
    std::unique_ptr<ETNullItem> m_nullItem;
};
