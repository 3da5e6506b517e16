// The placeholder orderable item "NullItem" (id 1): it stands where an item
// is needed and none exists, such as the first item of an empty container.
#pragma once

#include "ETOrderableItem.h"

class ETNullItem : public ETOrderableItem
{
    Q_OBJECT

public:
    ETNullItem();
    ~ETNullItem() override;

    bool containsItem(int id) override;
    QImage image() override;
    QImage image(const QSize& size) override;
    bool acceptsProduct(ETProductAbstract* product) override;
    bool isOrderableInKeyAccount(int keyAccount) override;
    // Seven elements straight under the parent: "filename" "!abort",
    // "quantity", "art_id", "crc" "42", "filesize" "4711", "pos", "name".
    void writeOrderPosition(QDomDocument& doc, QDomNode& parent, int quantity, ETProductAbstract* product, int pos,
                            ETAPMBill* bill) override;
    double resolutionFactor(ETProductAbstract* product) override;
};
