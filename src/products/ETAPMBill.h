#pragma once

#include <QList>
#include <QObject>

class ETAPMBillPositionAbstract;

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

private:
    QList<ETAPMBillPositionAbstract*> m_positions;
};
