/*
 * Holds one priced line of a bill and turns it into a table row or a debug line. The price lists
 * make the lines while they price a product, passing in numbers that are already worked out, so
 * nothing is calculated here except the row's last amount. Model 2 marks a package and changes the
 * name shown. Texts are filled in a single pass, so a percent sign in a product name cannot be
 * taken for a placeholder.
 */
#include "ETAPMBillPosition.h"

#include "ETLogInfo.h"
#include "ETOrderingDetails.h"
#include "ETProductAbstract.h"

#include <QDebug>

ETAPMBillPosition::ETAPMBillPosition()
    : ETAPMBillPositionAbstract(nullptr)
{
}

ETAPMBillPosition::ETAPMBillPosition(int count, ETProductAbstract* product, int model, int level, int price,
                                     int packageCount, int packageSize)
    : ETAPMBillPositionAbstract(product)
    , m_count(count)
    , m_model(model)
    , m_price(price)
    , m_packageCount(packageCount)
    , m_packageSize(packageSize)
    , m_level(level)
{
}

// QObject cannot be copied, so the base is built anew from the product: the copy points to the
// same product but is a separate object without a parent.
ETAPMBillPosition::ETAPMBillPosition(const ETAPMBillPosition& other)
    : ETAPMBillPositionAbstract(other.product())
    , m_count(other.m_count)
    , m_model(other.m_model)
    , m_price(other.m_price)
    , m_packageCount(other.m_packageCount)
    , m_packageSize(other.m_packageSize)
    , m_level(other.m_level)
{
}

ETAPMBillPosition::~ETAPMBillPosition() = default;

QString ETAPMBillPosition::debugText() const
{
    const QString name = product() ? product()->name() : QString();
    return QStringLiteral("# %1 * %2, Modell: %3, Package: ( %4 cent für %6 ) * %5 Stk. Discountlevel=%7")
        .arg(QString::number(m_count), name, QString::number(m_model), QString::number(m_price),
             QString::number(m_packageCount), QString::number(m_packageSize), QString::number(m_level));
}

void ETAPMBillPosition::debugPrint() const
{
    qCDebug(zelkLog).noquote() << debugText();
}

QString ETAPMBillPosition::htmlRow(const QString& color, bool withPrices) const
{
    const ETOrderingDetails* details = ETOrderingDetails::instance();
    QString countFormat = details->singleDescription(m_model);
    if (countFormat.isEmpty())
        countFormat = tr("%1 Stück");
    QString packageFormat = details->groupDescription(m_model);
    if (packageFormat.isEmpty())
        packageFormat = tr("%1-Stück-Paket %2");

    // A package names its size; every other line (single pieces, a fixed
    // price such as a picture DVD's) its product and its amount.
    const QString name = m_model == 2 ? packageFormat.arg(QString::number(m_packageSize), htmlProductName())
                                      : htmlProductName();
    // This is the number of pieces covered, not the number of times the price is charged: a
    // package line for 15 pieces shows 15 but charges once.
    const QString countText = countFormat.arg(m_count);

    QString cells = leftCell(color, name) + rightCell(color, countText);
    if (withPrices) {
        cells += rightCell(color, priceText(m_price));
        cells += rightCell(color, priceText(m_price * m_packageCount));
    } else {
        // The blank cells keep the row at four columns, so it still lines up with the rest of the
        // table.
        cells += leftCell(color, QStringLiteral("&nbsp;"));
        cells += leftCell(color, QStringLiteral("&nbsp;"));
    }
    return QStringLiteral("<tr>%1</tr>").arg(cells);
}
