/*
 * Writes the rows under a photo order's bill. Each order line counts either as a made product,
 * which gets its own rows through the static ETOrderSummaryBuilderFun::lineRows(), or as a print.
 * actionRows() puts the made products' rows first, then the links for the whole order or those of
 * the DVD, then the spacing.
 */
#include "ETOrderSummaryBuilderFoto.h"

#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETOrderSummaryBuilderFun.h"

#include <QStringList>

#include <algorithm>

namespace {

// A line that is null or whose orderable item is no ETItemPrintFun yields false, so actionRows()
// counts it as a print and itemRows() skips it.
bool etSummaryIsMadeProduct(const ETOrderItem* line)
{
    return line && qobject_cast<ETItemPrintFun*>(line->orderableItem());
}

} // namespace

ETOrderSummaryBuilderFoto::ETOrderSummaryBuilderFoto(ETOrder* order, bool withLinks)
    : ETOrderSummaryBuilder(order, withLinks)
{
}

QString ETOrderSummaryBuilderFoto::itemRows() const
{
    if (!withLinks() || !order())
        return QString();
    QStringList rows;
    bool white = true;
    for (ETOrderItem* line : order()->orderItems()) {
        if (!etSummaryIsMadeProduct(line))
            continue;
        // The colour changes only after a made product. With lines print, product, print, product
        // the two products get white and colour 12, whatever prints lie between them.
        rows << ETOrderSummaryBuilderFun::lineRows(line, rowColor(white));
        white = !white;
    }
    // The heading goes in only once a row exists, so an order of prints alone shows no empty
    // "Details" section.
    if (rows.isEmpty())
        return QString();
    rows.prepend(QStringLiteral("<tr><td colspan=\"4\"><h3>%1</h3></td></tr>").arg(tr("Details")));
    return rows.join(QLatin1Char('\n')) + spacerRow();
}

QString ETOrderSummaryBuilderFoto::actionRows() const
{
    const ETOrder* theOrder = order();
    const ETOrderItem* dvdLine = theOrder ? theOrder->dvdOrderItem() : nullptr;
    // The prints of the order; made products have links of their own.
    bool prints = false;
    if (theOrder) {
        const QList<ETOrderItem*> lines = theOrder->orderItems();
        prints = std::any_of(lines.cbegin(), lines.cend(),
                             [](const ETOrderItem* line) { return !etSummaryIsMadeProduct(line); });
    }
    // A DVD line suppresses the links for the whole order even when prints are present, so linkRow
    // and dvdRow are not both written.
    const bool pictureLines = prints && !dvdLine;
    const QString productType = theOrder ? QString::number(theOrder->productType()) : QString();
    const QString keyAccount = theOrder ? QString::number(theOrder->keyAccount()) : QString();

    QString gotoFoto;
    QString saveOrder;
    QString deleteAll;
    if (withLinks()) {
        if (pictureLines)
            gotoFoto = tr("<a href=\"#gotofoto-%1\">(Bearbeiten)</a>").arg(productType);
        saveOrder = tr("<a href=\"#saveorder-%1\">(Speichern)</a>").arg(keyAccount);
        deleteAll = tr("<nobr><a href=\"#deleteall-%1\">(Bestellung löschen)</a></nobr>").arg(keyAccount);
    }

    QString linkRow;
    // Without links there is no row to write (the wizard's last page).
    if (pictureLines && withLinks()) {
        const QString separator = QStringLiteral("&nbsp;&nbsp;|&nbsp;&nbsp;");
        QString text = gotoFoto;
        if (!gotoFoto.isEmpty() && !saveOrder.isEmpty())
            text += separator;
        text += saveOrder;
        if (!saveOrder.isEmpty() && !deleteAll.isEmpty())
            text += separator;
        text += deleteAll;
        linkRow = QStringLiteral("<tr><td colspan=\"4\">%1</td></tr>").arg(text);
    }

    QString dvdRow;
    if (withLinks() && dvdLine) {
        const QString dvd = tr("<a href=\"#gotodvd-%1\">(Sorvani DVD Bearbeiten)</a>").arg(productType)
                            + QStringLiteral("&nbsp;|&nbsp;")
                            + tr("<a href=\"#delete-%1\">(Sorvani DVD Löschen)</a>").arg(dvdLine->id());
        dvdRow = QStringLiteral("<tr><td colspan=\"4\">%1</td></tr>").arg(dvd);
    }
    return itemRows() + linkRow + dvdRow + spacerRow() + spacerRow();
}
