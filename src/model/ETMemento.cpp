/*
 * The base snapshot holds no state to compare, so every comparison succeeds, even with null.
 */
#include "ETMemento.h"

bool ETMemento::equals(const ETMemento* other) const
{
    Q_UNUSED(other);
    return true;
}
