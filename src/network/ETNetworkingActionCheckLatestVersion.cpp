/*
 * Reduces the reply's child elements to an update flag, a version and a list of offers, which the
 * caller reads after run().
 */
#include "ETNetworkingActionCheckLatestVersion.h"

#include "ETOrderXMLBuilder.h"
#include "ETVersionConfig.h"

#include <QDomElement>

ETNetworkingActionCheckLatestVersion::ETNetworkingActionCheckLatestVersion(int keyAccount)
    : ETNetworkingAction(keyAccount, QStringLiteral("version_request"), ETOrderXMLBuilder().buildVersionRequest(),
                         tr("Updates suchen"))
    , m_latestVersion(ETVersionConfig::instance()->version())
{
}

void ETNetworkingActionCheckLatestVersion::handleResult(ETNetworkingResult& result)
{
    const QString own = ETVersionConfig::instance()->version();
    m_latestVersion = own;
    for (QDomElement child = result.content().firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("client")) {
            if (child.attribute(QStringLiteral("deprecated")) == QLatin1String("yes"))
                m_updateAvailable = true;
        } else if (child.tagName() == QLatin1String("update")) {
            // Each further update element replaces the version but adds its offer: after two of
            // them both links are listed and the second version counts.
            m_latestVersion = child.attribute(QStringLiteral("version"));
            m_updates.append({child.attribute(QStringLiteral("link")), child.text()});
        }
    }
    // The test is for a difference, not for a higher number: an installed 7.1 and a named 7.0 set
    // the flag too.
    if (!m_updateAvailable && m_latestVersion != own)
        m_updateAvailable = true;
}
