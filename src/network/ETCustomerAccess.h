#pragma once

#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QString>
#include <QStringList>

// What the lab requests and the cart ask of the customer record, which the
// order wizard keeps: a field's value, the country id of the customer's
// country, the keys of the account fields, and the customer's and the
// chosen store's addresses as the order confirmation shows them. The wizard installs its
// record at the program start (tests install their own); until then every
// value is empty and there are no account fields.
//
// The lab requests also hand it what the lab answered: the user and address
// information, and the stores of a store search (the list is replaced).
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
    // The shipping address of the customer's shipping fields, line by line;
    // none by default.
    virtual QStringList shippingAddressLines() const;

    // Where the order goes: 0 the billing address, 1 a new shipping
    // address of the form, 2 a shipping address the lab already knows.
    virtual int shippingAddressMode() const;
    // One attribute per non-empty shipping field (protocol names), then
    // "iso_country".
    virtual void writeShippingAttributes(QDomElement& element) const;
    // The content of a user-information or address-information reply.
    virtual void readUserInfo(const QDomNode& content);
    virtual void readAddressInfo(const QDomNode& content);

    // A pick-up store as a store search lists it.
    struct Store
    {
        int id = 0;
        QString name;
        QString street;
        QString zip;
        QString city;
    };
    // The stores of a search replace the program's store list.
    virtual void replaceStores(const QList<Store>& stores);
    // The id of the store chosen for pick-up; 0 when none.
    virtual int selectedStoreId() const;
};
