#include "ETAPMBill.h"

#include "ETAPMBillPositionAbstract.h"

ETAPMBill::ETAPMBill() = default;

ETAPMBill::~ETAPMBill()
{
    qDeleteAll(m_positions);
}

void ETAPMBill::addPosition(ETAPMBillPositionAbstract* position)
{
    if (position)
        m_positions.append(position);
}

void ETAPMBill::writePriceAttributes(QDomElement& element, ETProductAbstract* product, int quantity) const
{
    Q_UNUSED(element);
    Q_UNUSED(product);
    Q_UNUSED(quantity);
}
