#include "ETOrderSummaryBuilderFoto.h"

#include "ETOrder.h"
#include "ETOrderItem.h"

ETOrderSummaryBuilderFoto::ETOrderSummaryBuilderFoto(ETOrder* order, bool withLinks)
    : ETOrderSummaryBuilder(order, withLinks)
{
}

QString ETOrderSummaryBuilderFoto::actionRows() const
{
    const ETOrder* theOrder = order();
    const ETOrderItem* dvdLine = theOrder ? theOrder->dvdOrderItem() : nullptr;
    const bool pictureLines = theOrder && theOrder->count() > 0 && !dvdLine;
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
    return linkRow + dvdRow + spacerRow() + spacerRow();
}
