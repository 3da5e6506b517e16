// A list of orderable-item pointers that does not own its elements.
#pragma once

#include <QList>
#include <QMetaType>

class ETOrderableItem;

class ETOrderableItemList : public QList<ETOrderableItem*>
{
public:
    ETOrderableItemList() = default;
    ETOrderableItemList(const QList<ETOrderableItem*>& items) : QList<ETOrderableItem*>(items) {}
    ETOrderableItemList(std::initializer_list<ETOrderableItem*> items) : QList<ETOrderableItem*>(items) {}
};

Q_DECLARE_METATYPE(ETOrderableItemList)
