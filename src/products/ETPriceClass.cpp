/*
 * Decides from the first character of a code whether something is free, and does the arithmetic
 * and the HTML rows for surcharges. The map is filled through addSurcharge() and then read by the
 * total and the rows, both of which skip a null product.
 */
#include "ETPriceClass.h"

#include "ETAPMBillPositionAbstract.h"
#include "ETKeyAccountTexts.h"
#include "ETProductAbstract.h"

#include <QCoreApplication>
#include <QStringList>

ETPriceClass::ETPriceClass(const QString& code)
    : m_code(code)
{
}

bool ETPriceClass::isFreeOfCharge() const
{
    // The test for an empty code has to come first, because at(0) needs at least one character.
    return m_code.isEmpty() || m_code.at(0) == QLatin1Char('0');
}

void ETPriceClass::addSurcharge(Surcharges& surcharges, ETProductAbstract* product, int count)
{
    // operator[] creates a missing entry with 0, so the first addition works like the later ones.
    surcharges[product] += count;
}

int ETPriceClass::surchargeTotal(const Surcharges& surcharges)
{
    int total = 0;
    for (auto it = surcharges.cbegin(); it != surcharges.cend(); ++it) {
        if (it.key())
            total += it.value() * it.key()->price();
    }
    return total;
}

QString ETPriceClass::surchargeRows(const Surcharges& surcharges, const QString& colour, int multiplier)
{
    QStringList rows;
    for (auto it = surcharges.cbegin(); it != surcharges.cend(); ++it) {
        const ETProductAbstract* product = it.key();
        if (!product)
            continue;
        // Two pieces with a multiplier of 3 give "6 x"; a product of exactly 1 takes the short
        // row.
        const int count = it.value() * multiplier;
        const QString priceText = ETAPMBillPositionAbstract::priceText(product->price());
        // Content names come from the lab's price list.
        const QString name = product->name().toHtmlEscaped();
        if (count == 1) {
            rows << QCoreApplication::translate(
                        "QObject", "<tr bgColor=\"%2\"><td>&nbsp;&nbsp;zzgl. %1</td><td align=\"right\">%3&nbsp;&nbsp;"
                                   "</td><td align=\"right\"><b></b></td><td></td></tr>")
                        .arg(name, colour, priceText);
        } else {
            // The arguments are passed in one call, so a "%1" inside a product name is not
            // replaced in turn.
            rows << QCoreApplication::translate(
                        "QObject", "<tr bgColor=\"%3\"><td>&nbsp;&nbsp;zzgl. %2 x %1</td><td align=\"right\">"
                                   "à %4&nbsp;&nbsp;</td><td align=\"right\"><b></b></td><td></td></tr>")
                        .arg(name, QString::number(count), colour, priceText);
        }
    }
    return rows.join(QLatin1Char('\n'));
}

QString ETPriceClass::depositPlaceText()
{
    return ETKeyAccountTexts::instance()->text(1);
}
