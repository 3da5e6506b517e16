#pragma once

#include "ETAPMPriceKey.h"
#include "ETAPMPriceRow.h"

#include <QDomElement>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class ETAPMBill;
class ETAPMPriceList;
class ETProductAbstract;

// The article record of a catalogue product, read from the product's
// element of the price list: display name and article id, print size and
// the two picture-quality thresholds, the lines the product writes into the
// order description ("order.txt") and the prices (ETAPMPriceList).
//
// A reload of the price list replaces everything but the owning product;
// the fields are guarded so that the order thread may read them meanwhile.
class ETAPMProductDescription
{
public:
    // product: the owner, named in bill lines (not owned). A null element
    // gives an article without prices and the defaults of a missing "size".
    ETAPMProductDescription(ETProductAbstract* product, const QDomElement& element);
    ~ETAPMProductDescription();

    ETAPMProductDescription(const ETAPMProductDescription&) = delete;
    ETAPMProductDescription& operator=(const ETAPMProductDescription&) = delete;

    // Reads prices, order-text lines, size, name and id again.
    void reload(const QDomElement& element);

    ETAPMPriceList* priceList() const { return m_priceList.get(); }
    int width() const;
    int height() const;
    int dotsPerMm() const;
    double greenThreshold() const;
    double yellowThreshold() const;
    QString name() const;
    void setName(const QString& name);
    int id() const;

    // -1 no information (0 or less pixels per mm), 2 good from the green
    // threshold on, 1 acceptable from the yellow one on, 0 bad.
    int qualityLevel(double pixelsPerMm) const;

    // The head, the lines, then "DESCRIPTION=" and the name.
    QStringList orderTxtLines() const;
    QString orderTxtHead() const;
    // The text after "<key>=" of the first line starting so (the key
    // compared without regard to case); a null string when there is none.
    QString orderTxtValue(const QString& key) const;
    // The head is "[ACCESSOIRE]" or "[PHOTOPRODUCT]".
    bool isAccessoryOrPhotoProduct() const;

    // Forwarders to the price list.
    int price(const ETAPMPriceKey& key, int quantity, int orderValue, ETAPMBill* bill,
              const QMap<ETProductAbstract*, int>* counts) const;
    int transferBasePrice(const ETAPMPriceKey& key) const;
    int transferUnitPrice(const ETAPMPriceKey& key) const;
    int type() const;
    ETAPMPriceRows priceRows(const ETAPMPriceKey& pattern) const;
    int priceForQuantity(const ETAPMPriceKey& key, const QPair<int, int>& modelAndQuantity) const;

private:
    void readFields(const QDomElement& element);

    std::unique_ptr<ETAPMPriceList> m_priceList;
    mutable std::mutex m_mutex;
    QString m_orderTxtHead;
    QStringList m_orderTxtLines;
    int m_width = 0;
    int m_height = 0;
    int m_dotsPerMm = 10;
    double m_greenThreshold = 5.0;
    double m_yellowThreshold = 1.0;
    QString m_name;
    int m_id = 0;
};
