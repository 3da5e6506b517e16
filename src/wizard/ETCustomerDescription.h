#pragma once

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

// The fixed table of the customer fields: every piece of customer data the
// order wizard shows, checks, stores or sends has a key, a group, a German
// label, the size of its entry field, an optional pattern its value must
// match as a whole, and the name the lab protocol carries it under. The
// customer record keeps one value per key, the form widgets take label,
// sizes and pattern from here, and the lab requests read the groups and
// protocol names. Keys compare exactly (case-sensitive); a key the table
// lacks answers group 0, no label, width 20, at most 40 characters, no
// pattern and the protocol name "sentinel".
class ETCustomerDescription
{
    Q_DECLARE_TR_FUNCTIONS(ETCustomerDescription)

public:
    // Groups: 0 form-only fields (never stored or sent), 1 account and
    // billing address, 2 credit card, 3 bank account, 4 order options,
    // 5 shipping address.
    enum Group { FormOnly = 0, Account = 1, CreditCard = 2, BankAccount = 3, OrderOptions = 4, Shipping = 5 };

    // The keys of the group, in table order.
    static QStringList keysOfGroup(int group);
    // The keys of groups 1, 3, 2, 5 and 4 in that order, each in table
    // order: the fields the customer record initialises, loads and saves.
    static QStringList allKeys();
    // The fields the lab keeps with the customer's account (group 1).
    static QStringList accountFieldKeys();

    static int group(const QString& key);
    // Translated in the context "ETCustomerDescription".
    static QString label(const QString& key);
    static QString protocolName(const QString& key);
    // The entry field's width in characters and the most characters it takes.
    static int width(const QString& key);
    static int maxLength(const QString& key);
    // A copy of the field's pattern for the caller, matching whole values
    // only; null when the field takes any text.
    static std::unique_ptr<QRegularExpression> regExp(const QString& key);
};
