/*
 * Shows a product that cannot be ordered under the chosen order way, as a table row or debug line
 * without any amount.
 */
#include "ETAPMBillPositionInvalid.h"

#include "ETLogInfo.h"
#include "ETProductAbstract.h"

#include <QDebug>

ETAPMBillPositionInvalid::ETAPMBillPositionInvalid(ETProductAbstract* product)
    : ETAPMBillPositionAbstract(product)
{
}

ETAPMBillPositionInvalid::~ETAPMBillPositionInvalid() = default;

QString ETAPMBillPositionInvalid::debugText() const
{
    return QStringLiteral("# %1, Nicht bestellbar").arg(product() ? product()->name() : QString());
}

void ETAPMBillPositionInvalid::debugPrint() const
{
    qCDebug(zelkLog).noquote() << debugText();
}

QString ETAPMBillPositionInvalid::htmlRow(const QString& color, bool) const
{
    // The arguments are matched by number, not position, so the colour given last fills %3 on the
    // row itself.
    return QStringLiteral("<tr bgcolor=\"%3\"><td>%1</td><td colspan=\"3\" align=\"right\"><b><i>%2</i></b></td></tr>")
        .arg(htmlProductName(), tr("Bitte wählen Sie einen anderen Bestellweg"), color);
}
