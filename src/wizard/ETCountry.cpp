/*
 * Stores a country's fields and finds a state's id by walking the id-keyed map for an exact name.
 */
#include "ETCountry.h"

ETCountry::ETCountry(const QString& id, const QString& name, const QString& zipPattern)
    : m_id(id)
    , m_name(name)
    , m_zipPattern(zipPattern)
{
}

QString ETCountry::stateIdOfName(const QString& name) const
{
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return QString();
}
