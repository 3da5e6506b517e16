#pragma once

#include <QString>
#include <QStringList>

// What the lab requests and the cart ask of the customer record, which the
// order wizard keeps: a field's value, the country id of the customer's
// country, the keys of the account fields, and the customer's and the
// chosen store's addresses as the order confirmation shows them. The wizard installs its
// record at the program start (tests install their own); until then every
// value is empty and there are no account fields.
class ETCustomerAccess
{
public:
    virtual ~ETCustomerAccess();

    // The installed access, or the empty fallback.
    static ETCustomerAccess* instance();
    // Not owned; null removes it again.
    static void install(ETCustomerAccess* access);

    // The value of a customer field, looked up by the key lower-cased;
    // empty when unset.
    virtual QString value(const QString& key) const = 0;
    // The id of the ordering details' country named by the customer's
    // "country" value; empty when none matches.
    virtual QString country() const = 0;
    // The keys of the account fields, in the customer form's order.
    virtual QStringList accountFieldKeys() const = 0;
    // The customer's billing address, line by line; none by default.
    virtual QStringList addressLines() const;
    // The address of the store chosen for pick-up, line by line; none when
    // no store was chosen.
    virtual QStringList storeAddressLines() const;
};
