#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The customer record of the running program: the values of the customer
// form's fields, by their keys (looked up lower-cased). The wizard's screens
// fill it; the lab requests read it through the cart's customer access.
class ETCustomer
{
public:
    static ETCustomer* instance();

    // The field's value, empty when unset.
    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value);
    // The id of the ordering details' country whose name is the customer's
    // "country" value; empty when none matches.
    QString country() const;
    // The billing address, line by line: company, name (salutation, title,
    // first and last name), street, zip and city, country; empty lines left
    // out.
    QStringList addressLines() const;

    // Makes the record the lab requests read.
    static void installAccess();

private:
    ETCustomer() = default;

    QHash<QString, QString> m_values;
};
