#include "ETNetworkingActionCheckLatestVersion.h"

#include "ETVersionConfig.h"

#include <QDomDocument>

ETNetworkingActionCheckLatestVersion::ETNetworkingActionCheckLatestVersion(int keyAccount)
    : ETNetworkingAction(QStringLiteral("version_request"), tr("Updates suchen"), keyAccount)
{
}

bool ETNetworkingActionCheckLatestVersion::readReply(const QByteArray& reply)
{
    QDomDocument document;
    if (!document.setContent(reply))
        return false;
    const QString running = ETVersionConfig::instance()->version();
    m_updates.clear();
    m_updateNeeded = false;
    m_offeredVersion = running;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("client")) {
            if (child.attribute(QStringLiteral("deprecated")) == QLatin1String("yes"))
                m_updateNeeded = true;
        } else if (child.tagName() == QLatin1String("update")) {
            m_updates.append({child.attribute(QStringLiteral("link")), child.text()});
            m_offeredVersion = child.attribute(QStringLiteral("version"));
        }
    }
    if (m_offeredVersion != running)
        m_updateNeeded = true;
    return true;
}
