#pragma once

#include <QString>

// One theme book definition, as far as messages about it need it: its
// identifier and its display name. Copyable value.
class ETTheme
{
public:
    ETTheme();
    ETTheme(const QString& id, const QString& description);
    virtual ~ETTheme();

    // Lower-case identifier; "unbekannt" in the default theme.
    QString id() const { return m_id; }
    // Display name; "unbekannt" in the default theme.
    QString description() const { return m_description; }

private:
    QString m_id;
    QString m_description;
};
