#pragma once

#include <QList>

class ETMemento;

// Mementos in a meaningful order (the areas of a page, the pages of a spread).
// The list does not delete its mementos.
class ETMementoList : public QList<ETMemento*>
{
public:
    ETMementoList() = default;
    ETMementoList(const QList<ETMemento*>& mementos) : QList<ETMemento*>(mementos) {}
    ETMementoList(std::initializer_list<ETMemento*> mementos) : QList<ETMemento*>(mementos) {}
    virtual ~ETMementoList() = default;
    ETMementoList(const ETMementoList&) = default;
    ETMementoList& operator=(const ETMementoList&) = default;

    // Same length and, position by position, the left memento's equals()
    // accepts the right one.
    virtual bool operator==(const ETMementoList& other) const;
    bool operator!=(const ETMementoList& other) const { return !(*this == other); }
};
