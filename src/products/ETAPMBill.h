#pragma once

#include <QDomElement>
#include <QList>
#include <QObject>

class ETAPMBillPositionAbstract;
class ETProductAbstract;

// The lines of one priced order, in the order the price lists created
// them. The bill owns its lines. (Totals, fees and the HTML table of a cart
// order build on these lines.)
class ETAPMBill : public QObject
{
    Q_OBJECT

public:
    ETAPMBill();
    ~ETAPMBill() override;

    // Takes the line and appends it.
    void addPosition(ETAPMBillPositionAbstract* position);
    QList<ETAPMBillPositionAbstract*> positions() const { return m_positions; }

    // Writes the price attributes of the product and quantity onto an order
    // XML element (discount_type, discount_level, price,
    // transfer_base_price, transfer_unit_price). Writes nothing yet.
    void writePriceAttributes(QDomElement& element, ETProductAbstract* product, int quantity) const;

private:
    QList<ETAPMBillPositionAbstract*> m_positions;
};
