/*
 * Writes a "Details" section with rows for each line of the order. lineRows() is static and takes
 * the row colour, so the photo-order builder can use it for its made products too. The links are
 * anchors such as "#edit-12" that carry the action and the line's id; nothing here changes the
 * order.
 */
#include "ETOrderSummaryBuilderFun.h"

#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductContent.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

// The class of the gift-wrap supplement, which the row shows with its icon.
const QString etSummaryGiftWrapClass = QStringLiteral("WXG1");

// A picture file of the row, 60 x 60; empty without the file.
QString etSummaryPicture(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    // The path becomes a file URL first and is escaped afterwards, so that spaces and characters
    // such as "&" in a folder name keep the attribute intact.
    return QStringLiteral("<img src=\"%1\" width=\"60\" height=\"60\">")
        .arg(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString().toHtmlEscaped());
}

QString etSummaryGiftIcon()
{
    return etSummaryPicture(
        ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/xselling/icon_gift.png")));
}

} // namespace

ETOrderSummaryBuilderFun::ETOrderSummaryBuilderFun(ETOrder* order, bool withLinks)
    : ETOrderSummaryBuilder(order, withLinks)
{
}

QString ETOrderSummaryBuilderFun::actionRows() const
{
    return itemRows() + spacerRow();
}

QString ETOrderSummaryBuilderFun::itemRows() const
{
    if (!withLinks() || !order())
        return QString();
    QStringList rows;
    rows << QStringLiteral("<tr><td colspan=\"4\"><h3>%1</h3></td></tr>").arg(tr("Details"));
    bool white = true;
    const QList<ETOrderItem*> lines = order()->orderItems();
    for (ETOrderItem* line : lines) {
        // The supplement rows get the same colour as their line, so the alternation shows which
        // rows belong together.
        rows << lineRows(line, rowColor(white));
        white = !white;
    }
    return rows.join(QLatin1Char('\n'));
}

QString ETOrderSummaryBuilderFun::lineRows(ETOrderItem* line, const QString& colour)
{
    // The line must not be null. Its product and its orderable item may be of another kind or
    // absent: then the name or the picture stays empty.
    const QString id = QString::number(line->id());
    const uint amount = line->amount();
    // The name is escaped because the row is HTML; a "<" in it would otherwise start a tag.
    const QString productName = line->product() ? line->product()->name().toHtmlEscaped() : QString();
    auto* photoProduct = qobject_cast<ETItemPrintFun*>(line->orderableItem());

    // The product's picture, when the line has one.
    const QString picture = etSummaryPicture(photoProduct ? photoProduct->pictureFile() : QString());
    const QString editLink = tr("<a href=\"#edit-%1\">(Bearbeiten)</a>").arg(id);
    const QString saveLink = tr("<a href=\"#save-%1\">(Speichern)</a>").arg(id);
    const QString deleteLink = tr("<a href=\"#delete-%1\">(Löschen)</a>").arg(id);
    const QString moreLinks = QStringLiteral("<a href=\"#more-%1\">(+1)</a>").arg(id)
                              + QStringLiteral(" <a href=\"#more10-%1\">(+10)</a>").arg(id);
    // The links appear only where at least one piece remains: amount 1 has neither, 10 has (-1)
    // alone, and 11 has both, since 11 - 10 leaves 1.
    QString lessLinks;
    if (amount > 1)
        lessLinks += QStringLiteral("<a href=\"#less-%1\">(-1)</a>").arg(id);
    if (amount > 10)
        lessLinks += QStringLiteral(" <a href=\"#less10-%1\">(-10)</a>").arg(id);

    // One multi-argument fill: a "%1" in a product name stays as written.
    QString rows = tr("<tr bgColor=\"%1\"><td colspan=\"4\"><nobr>%9 %8 x %2: %3 &nbsp;|&nbsp; %7 &nbsp;|&nbsp; %4 "
                      "Anzahl ändern: %5 %6</nobr></td></tr>")
                       .arg(colour, productName, deleteLink, saveLink, moreLinks, lessLinks, editLink,
                            QString::number(amount), picture);

    // Only an ETItemPrintFun knows supplements, so other lines end with their single row.
    if (!photoProduct)
        return rows;
    // The held supplements are keyed by pointer, so contains() below recognises an offer only if
    // it is the same product object, not one with an equal class.
    const QMap<ETProductAbstract*, int> held = photoProduct->supplements();
    const QList<ETProductAbstract*> offers = photoProduct->supplementOffers();
    // Rows follow the offers. A held supplement that is not among them gets no row and so no link
    // to remove it.
    for (ETProductAbstract* supplement : offers) {
        const auto* content = dynamic_cast<const ETProductContent*>(supplement);
        const QString code = content ? content->productClass() : QString();
        const QString icon = code == etSummaryGiftWrapClass ? etSummaryGiftIcon() : QString();
        const QString link = held.contains(supplement)
                                 ? tr("<a href=\"#removeSupplement-%1-%2\">(Entfernen)</a>").arg(id, code.toHtmlEscaped())
                                 : tr("<a href=\"#addSupplement-%1-%2\">(Hinzufügen)</a>").arg(id, code.toHtmlEscaped());
        rows += tr("<tr bgColor=\"%1\"><td colspan=\"4\">%4 %2: %3</td></tr>")
                    .arg(colour, supplement->name().toHtmlEscaped(), link, icon);
    }
    return rows;
}
