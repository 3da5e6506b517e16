/*
 * Keeps one article's record: order-text lines, size, quality thresholds, name and id sit behind
 * one mutex, while price questions go to an ETAPMPriceList that does its own locking. The
 * constructor and reload() both take the same path, first the price list and then readFields(), so
 * a new field belongs in readFields(). The getters lock, copy and return, so a caller never holds
 * a reference into data that a reload may replace.
 */
#include "ETAPMProductDescription.h"

#include "ETAPMPriceList.h"

#include <QDomNode>

#include <mutex>

ETAPMProductDescription::ETAPMProductDescription(ETProductAbstract* product, const QDomElement& element)
    : m_priceList(std::make_unique<ETAPMPriceList>(product, element))
{
    readFields(element);
}

// Defined here because the header only forward-declares ETAPMPriceList, and the unique_ptr needs
// the complete type to delete it.
ETAPMProductDescription::~ETAPMProductDescription() = default;

void ETAPMProductDescription::reload(const QDomElement& element)
{
    // Runs before m_mutex is taken: prices and fields are replaced in two steps, each under its
    // own lock.
    m_priceList->reload(element);
    readFields(element);
}

void ETAPMProductDescription::readFields(const QDomElement& element)
{
    // Held for the whole read, so no getter sees a mix of old and new fields.
    std::scoped_lock lock(m_mutex);

    // Without "order_txt_lines" the lines read before stay.
    const QDomElement orderTxt = element.firstChildElement(QStringLiteral("order_txt_lines"));
    if (!orderTxt.isNull()) {
        m_orderTxtHead = orderTxt.attribute(QStringLiteral("head"));
        m_orderTxtLines.clear();
        for (QDomNode node = orderTxt.firstChild(); !node.isNull(); node = node.nextSibling()) {
            // A comment gives an empty line.
            m_orderTxtLines.append(node.isElement() ? node.toElement().text() : QString());
        }
    }

    const QDomElement size = element.firstChildElement(QStringLiteral("size"));
    if (size.isNull()) {
        m_width = 0;
        m_height = 0;
        m_dotsPerMm = 10;
        m_greenThreshold = 5.0;
        m_yellowThreshold = 1.0;
    } else {
        // Only the two thresholds have a default inside a present element; a missing width, height
        // or dots_per_mm reads as 0.
        m_width = size.attribute(QStringLiteral("width")).toInt(nullptr, 10);
        m_height = size.attribute(QStringLiteral("height")).toInt(nullptr, 10);
        m_dotsPerMm = size.attribute(QStringLiteral("dots_per_mm")).toInt(nullptr, 10);
        m_greenThreshold = size.attribute(QStringLiteral("dpmm_green"), QStringLiteral("5")).toDouble();
        m_yellowThreshold = size.attribute(QStringLiteral("dpmm_yellow"), QStringLiteral("1")).toDouble();
    }

    m_name = element.attribute(QStringLiteral("name"));
    m_id = element.attribute(QStringLiteral("id")).toInt(nullptr, 10);
}

int ETAPMProductDescription::width() const
{
    std::scoped_lock lock(m_mutex);
    return m_width;
}

int ETAPMProductDescription::height() const
{
    std::scoped_lock lock(m_mutex);
    return m_height;
}

int ETAPMProductDescription::dotsPerMm() const
{
    std::scoped_lock lock(m_mutex);
    return m_dotsPerMm;
}

double ETAPMProductDescription::greenThreshold() const
{
    std::scoped_lock lock(m_mutex);
    return m_greenThreshold;
}

double ETAPMProductDescription::yellowThreshold() const
{
    std::scoped_lock lock(m_mutex);
    return m_yellowThreshold;
}

QString ETAPMProductDescription::name() const
{
    std::scoped_lock lock(m_mutex);
    return m_name;
}

void ETAPMProductDescription::setName(const QString& name)
{
    std::scoped_lock lock(m_mutex);
    // Also changes the "DESCRIPTION=" line of orderTxtLines(); the next reload() overwrites it
    // with the element's name.
    m_name = name;
}

int ETAPMProductDescription::id() const
{
    std::scoped_lock lock(m_mutex);
    return m_id;
}

int ETAPMProductDescription::qualityLevel(double pixelsPerMm) const
{
    std::scoped_lock lock(m_mutex);
    if (pixelsPerMm <= 0.0)
        return -1;
    // Green is tested before yellow. With the defaults 5.0 and 1.0, a value of 5.0 gives 2, 3.2
    // gives 1 and 0.4 gives 0.
    if (pixelsPerMm >= m_greenThreshold)
        return 2;
    if (pixelsPerMm >= m_yellowThreshold)
        return 1;
    return 0;
}

QStringList ETAPMProductDescription::orderTxtLines() const
{
    std::scoped_lock lock(m_mutex);
    QStringList lines;
    // The head is added even when empty, so the list has at least two lines.
    lines << m_orderTxtHead << m_orderTxtLines << QStringLiteral("DESCRIPTION=") + m_name;
    return lines;
}

QString ETAPMProductDescription::orderTxtHead() const
{
    std::scoped_lock lock(m_mutex);
    return m_orderTxtHead;
}

QString ETAPMProductDescription::orderTxtValue(const QString& key) const
{
    std::scoped_lock lock(m_mutex);
    // The "=" belongs to the prefix, so the key "TYPE" finds "TYPE=RV1" but not "TYPES=RV1". The
    // head is not searched.
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : m_orderTxtLines) {
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    }
    return QString();
}

bool ETAPMProductDescription::isAccessoryOrPhotoProduct() const
{
    // Goes through the locking getter; taking m_mutex here as well would deadlock, as std::mutex
    // is not recursive.
    const QString head = orderTxtHead();
    return head == QLatin1String("[ACCESSOIRE]") || head == QLatin1String("[PHOTOPRODUCT]");
}

int ETAPMProductDescription::price(const ETAPMPriceKey& key, int quantity, int orderValue, ETAPMBill* bill,
                                   const QMap<ETProductAbstract*, int>* counts) const
{
    // No m_mutex here or in the forwarders below: the pointer is set once in the constructor, and
    // the price list guards its own entries.
    return m_priceList->price(key, quantity, orderValue, bill, counts);
}

int ETAPMProductDescription::transferBasePrice(const ETAPMPriceKey& key) const
{
    return m_priceList->transferBasePrice(key);
}

int ETAPMProductDescription::transferUnitPrice(const ETAPMPriceKey& key) const
{
    return m_priceList->transferUnitPrice(key);
}

int ETAPMProductDescription::type() const
{
    return m_priceList->type();
}

ETAPMPriceRows ETAPMProductDescription::priceRows(const ETAPMPriceKey& pattern) const
{
    return m_priceList->priceRows(pattern);
}

int ETAPMProductDescription::priceForQuantity(const ETAPMPriceKey& key,
                                              const QPair<int, int>& modelAndQuantity) const
{
    return m_priceList->priceForQuantity(key, modelAndQuantity);
}
