#include "ETOrderingDetails.h"

#include "ETApplicationConfig.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QDebug>
#include <QDomElement>
#include <QFileInfo>

#include <algorithm>

ETOrderingDetails* ETOrderingDetails::instance()
{
    static ETOrderingDetails* details = new ETOrderingDetails();
    return details;
}

ETOrderingDetails::ETOrderingDetails()
{
    // Without a currency of their own the details use the edition's.
    m_currency = ETApplicationConfig::instance()->currency();
    if (m_currency.isEmpty())
        m_currency = QStringLiteral("EUR");
}

void ETOrderingDetails::load()
{
    const QString fileName =
        QStringLiteral("orderingdetails%1.xml").arg(ETKeyAccountManager::instance()->masterKeyAccount());
    const QDomElement root = readXmlFile(QFileInfo(ETPlatformIndependent::instance()->resourcePath(fileName, false)));

    // "order_sources": one child per order source; a later entry of the same
    // source replaces the earlier one.
    QList<ETOrderSource> sources;
    const QDomElement orderSources = root.firstChildElement(QStringLiteral("order_sources"));
    for (QDomElement entry = orderSources.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        ETOrderSource source;
        source.inputSource = entry.attribute(QStringLiteral("input_source")).toInt();
        source.deliveryType = entry.attribute(QStringLiteral("delivery_type")).toInt();
        sources.append(source);
    }
    setOrderSources(sources);

    const QDomElement discountTypes = root.firstChildElement(QStringLiteral("discount_types"));
    for (QDomElement type = discountTypes.firstChildElement(); !type.isNull(); type = type.nextSiblingElement()) {
        // Only "L" names the package model; "l" and every other id are
        // single pieces.
        const int discountType = type.attribute(QStringLiteral("id")) == QLatin1String("L") ? 2 : 1;
        const QString single = type.attribute(QStringLiteral("single_description"));
        const QString group = type.attribute(QStringLiteral("group_description"));
        if (!single.isEmpty())
            m_singleDescriptions.insert(discountType, single);
        if (!group.isEmpty())
            m_groupDescriptions.insert(discountType, group);
    }

    if (root.isNull())
        return;
    QString currency;
    const QDomElement currencies = root.firstChildElement(QStringLiteral("currencies"));
    for (QDomElement entry = currencies.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString id = entry.attribute(QStringLiteral("id"));
        if (entry.hasAttribute(QStringLiteral("factor"))) {
            const QString factorText = entry.attribute(QStringLiteral("factor"));
            bool ok = false;
            const double factor = factorText.toDouble(&ok);
            if (!ok || factor <= 0.0) {
                // The rate stays as it was.
                qDebug().noquote() << QStringLiteral(
                    "ETOrderingDetails::updateAvailabeCurrencies: Fehlerhafter Umrechnungsfaktor %1")
                                          .arg(factorText);
                continue;
            }
            m_secondCurrency = id;
            m_conversionRate = 1.0 / factor;
        } else {
            currency = id;
            m_currency = id;
            m_secondCurrency.clear();
            m_conversionRate = 1.0;
        }
    }
    if (currency.isEmpty() && m_currency.isEmpty()) {
        m_currency = ETApplicationConfig::instance()->currency();
        if (m_currency.isEmpty())
            m_currency = QStringLiteral("EUR");
    }
}

void ETOrderingDetails::setOrderSources(const QList<ETOrderSource>& sources)
{
    m_orderSources.clear();
    for (const ETOrderSource& source : sources) {
        if (!m_orderSources.contains(source))
            m_orderSources.append(source);
    }
    std::sort(m_orderSources.begin(), m_orderSources.end());
}

bool ETOrderingDetails::offersStoreDelivery() const
{
    for (const ETOrderSource& source : m_orderSources) {
        if (source.deliveryType == 0)
            return true;
    }
    return false;
}

bool ETOrderingDetails::offersOrderSource(int inputSource, int deliveryType) const
{
    return orderSourceEntries(inputSource, deliveryType) > 0;
}

int ETOrderingDetails::orderSourceEntries(int inputSource, int deliveryType) const
{
    const ETOrderSource wanted{inputSource, deliveryType};
    return int(std::count(m_orderSources.cbegin(), m_orderSources.cend(), wanted));
}
