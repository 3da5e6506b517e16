#pragma once

#include "ETProductSortedCollection.h"
#include "ETProductType.h"

// A calendar of one product type ("YRQ<n>").
class ETProductCalendar : public ETProductSortedCollection
{
public:
    ETProductCalendar(int keyAccount, const QDomElement& element);
    ~ETProductCalendar() override;

    ETProductType type() const { return m_type; }

private:
    ETProductType m_type;
};
