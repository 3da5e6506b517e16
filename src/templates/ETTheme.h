#pragma once

#include <QString>

// One theme book definition, as far as messages and controllers need it: its
// identifier with the product-type value that goes with it, and its display
// name. Copyable value.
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
    // The product-type value set together with the id; 0 in the default
    // theme.
    int productType() const { return m_productType; }
    void setId(const QString& id, int productType);
    // The plain product without a theme book (id "normal").
    bool isNormal() const { return m_id == QLatin1String("normal"); }

private:
    QString m_id;
    int m_productType = 0;
    QString m_description;
};
