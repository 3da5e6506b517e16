#pragma once

#include <QStringList>

// The customer form's field table: which fields the customer fills in and
// in which order.
class ETCustomerDescription
{
public:
    // The keys of the account fields (the fields the lab keeps with the
    // customer's account), in the form's order.
    static QStringList accountFieldKeys();
};
