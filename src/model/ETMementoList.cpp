/*
 * Compares two memento lists by content.
 */
#include "ETMementoList.h"

#include "ETMemento.h"

bool ETMementoList::operator==(const ETMementoList& other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        const ETMemento* left = at(i);
        const ETMemento* right = other.at(i);
        // The same object, or null on both sides, counts as equal without calling equals(); a
        // single null makes the lists differ.
        if (left == right)
            continue;
        if (!left || !right || !left->equals(right))
            return false;
    }
    return true;
}
