// A list of item pointers that does not own its elements.
#pragma once

#include <QList>
#include <QMetaType>

class ETAbstractItem;

class ETItemList : public QList<ETAbstractItem*>
{
public:
    ETItemList() = default;
    ETItemList(const QList<ETAbstractItem*>& items) : QList<ETAbstractItem*>(items) {}
    ETItemList(std::initializer_list<ETAbstractItem*> items) : QList<ETAbstractItem*>(items) {}
};

Q_DECLARE_METATYPE(ETItemList)
