/*
 * Turns each child element of a reply's content into a store record and hands the finished list to
 * the shared ETCustomerAccess. A reply without child elements hands over an empty list.
 */
#include "ETNetworkingActionLocationList.h"

#include <QDomElement>

ETNetworkingActionLocationList::ETNetworkingActionLocationList(int keyAccount, const QString& document)
    : ETNetworkingAction(keyAccount, QStringLiteral("locationlist_request"), document, QString())
{
}

QList<ETCustomerAccess::Store> ETNetworkingActionLocationList::readStores(const QDomNode& content)
{
    QList<ETCustomerAccess::Store> stores;
    // The tag name of the entry is not looked at, only its order.
    for (QDomElement entry = content.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        ETCustomerAccess::Store store;
        bool ok = false;
        // " 12 " gives 12, while "12a" clears ok and the store gets id 0.
        store.id = textElement(entry, QStringLiteral("loc_id")).trimmed().toInt(&ok);
        if (!ok)
            store.id = 0;
        store.name = textElement(entry, QStringLiteral("name"));
        store.street = textElement(entry, QStringLiteral("street"));
        store.zip = textElement(entry, QStringLiteral("zip"));
        store.city = textElement(entry, QStringLiteral("city"));
        stores.append(store);
    }
    return stores;
}

void ETNetworkingActionLocationList::handleResult(ETNetworkingResult& result)
{
    ETCustomerAccess::instance()->replaceStores(readStores(result.content()));
}
