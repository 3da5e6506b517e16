#include "ETNetworkingActionGenericNewsletterRequest.h"

#include "ETApplicationConfig.h"

#include <QDomDocument>

ETNetworkingActionGenericNewsletterRequest::ETNetworkingActionGenericNewsletterRequest(int keyAccount,
                                                                                       const QString& document,
                                                                                       const QString& email,
                                                                                       int subscribe)
    : ETNetworkingAction(QStringLiteral("genericnewsletter_request"), tr("Zelk Newsletter anfordern"), keyAccount)
    , email(email)
    , subscribe(subscribe)
{
    setDocument(document);
}

QString ETNetworkingActionGenericNewsletterRequest::buildDocument(int keyAccount, int subscribe, const QString& email)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("genericnewsletter_request"));
    doc.appendChild(root);
    QDomElement account = doc.createElement(QStringLiteral("keyacc_id"));
    account.appendChild(doc.createTextNode(QString::number(keyAccount)));
    root.appendChild(account);
    QDomElement client = doc.createElement(QStringLiteral("client_id"));
    client.appendChild(doc.createTextNode(ETApplicationConfig::instance()->clientID()));
    root.appendChild(client);
    // Attribute values are escaped by the document writer.
    QDomElement subscription = doc.createElement(QStringLiteral("subscription"));
    subscription.setAttribute(QStringLiteral("email"), email);
    subscription.setAttribute(QStringLiteral("subscribe"), QString::number(subscribe));
    subscription.setAttribute(QStringLiteral("referrer"), QStringLiteral("kvb multikunden"));
    root.appendChild(subscription);
    return doc.toString(-1);
}
