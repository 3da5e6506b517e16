#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// One delivery country of the lab's ordering details: its display name (what
// the customer record stores), its id (what requests carry as the ISO
// country), the pattern its postal codes must match (empty when there is
// none) and its states or provinces by id. A small value held by the
// country registry.
class ETCountry
{
public:
    ETCountry() = default;
    ETCountry(const QString& id, const QString& name, const QString& zipPattern);

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    QString zipPattern() const { return m_zipPattern; }

    // Sets the state's name; a repeated id keeps the last name.
    void setState(const QString& id, const QString& name) { m_states.insert(id, name); }
    // The states by id, ordered by the id's string order.
    QMap<QString, QString> states() const { return m_states; }
    // The state names in the string order of their ids.
    QStringList stateNames() const { return m_states.values(); }
    // Empty when the country has no state of that id.
    QString stateNameOfId(const QString& id) const { return m_states.value(id); }
    // The id of the first state (in id order) of that name; empty when none.
    QString stateIdOfName(const QString& name) const;
    bool hasStates() const { return !m_states.isEmpty(); }

private:
    QString m_id;
    QString m_name;
    QString m_zipPattern;
    QMap<QString, QString> m_states;
};
