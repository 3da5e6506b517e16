#pragma once

#include <QString>

// One entry of a pay-method list of the ordering details: a pay method, a
// credit card or an online transfer method, as the lab lists it. Every
// credit card stands for the pay method 1 and every online transfer method
// for the pay method 9, so a wizard that offers a card or a transfer method
// orders with that pay method.
class ETOrderingDetailItem
{
public:
    // The list an entry comes from.
    enum Kind { PayMethod = 0, CreditCard = 1, TransferMethod = 2 };

    QString name;
    QString brand;
    // Icon file of the pay method's name; empty when the icon list has none.
    QString icon;
    bool blockable = false;
    int id = 0;
    bool additionalField = false;
    int kind = PayMethod;

    // 1 for a credit card, 9 for an online transfer method, else the id.
    int payMethodId() const;
};
