#include "ETOrderItem.h"

#include "ETOrderableItem.h"

ETOrderItem::ETOrderItem(ETOrderableItem* item, ETProductAbstract* product, int quantity)
    : ETAbstractItem(item ? item->visibleDescription() : QString(), -1)
    , m_item(item)
    , m_product(product)
    , m_quantity(quantity)
{
    if (item) {
        connect(item, &ETOrderableItem::changed, this, &ETOrderItem::itemDataChanged);
        connect(item, &ETOrderableItem::imageDataChanged, this, &ETOrderItem::itemDataChanged);
    }
}

ETOrderItem::~ETOrderItem() = default;

QList<ETOrderItem*> ETOrderItem::orderItems(const ETItemList& items)
{
    QList<ETOrderItem*> lines;
    for (ETAbstractItem* item : items) {
        if (auto* line = qobject_cast<ETOrderItem*>(item))
            lines.append(line);
    }
    return lines;
}

ETOrderableItem* ETOrderItem::orderableItem() const
{
    return m_item.data();
}

void ETOrderItem::setQuantity(int quantity)
{
    if (quantity == m_quantity)
        return;
    m_quantity = quantity;
    emit itemChanged(this);
}

bool ETOrderItem::containsItem(int id)
{
    return id == this->id() || (m_item && m_item->containsItem(id));
}

QImage ETOrderItem::image()
{
    return m_item ? m_item->image() : QImage();
}

QImage ETOrderItem::image(const QSize& size)
{
    return m_item ? m_item->image(size) : QImage();
}

void ETOrderItem::itemDataChanged()
{
    emit itemChanged(this);
}
