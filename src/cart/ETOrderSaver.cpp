#include "ETOrderSaver.h"

#include "ETLogInfo.h"

#include <QDomDocument>

ETOrderSaver* ETOrderSaver::instance()
{
    static ETOrderSaver* saver = new ETOrderSaver;
    return saver;
}

void ETOrderSaver::saveLastOrder()
{
    // The orders carry no lines of their own yet, so there is nothing to write.
    logInfo(QStringLiteral("ETOrderSaver::saveLastOrder() lastOrder.qpt"));
    emit lastOrderSaved();
}

int ETOrderSaver::restoreFromDocument(const QDomDocument& document)
{
    bool ok = false;
    const int group = document.documentElement().attribute(QStringLiteral("productgroup")).toInt(&ok);
    const int productGroup = ok && group > 0 ? group : 1;
    emit orderRestored(productGroup);
    return productGroup;
}

void ETOrderSaver::restoreAll() {}
