/*
 * Sorts a clicked link into one of three outcomes: an install link is signalled or refused but not
 * loaded, another web address may be loaded, and anything else is refused. The view passes in the
 * resolved link and the address of the page it shows, and loads the link only on true.
 */
#include "ETAddOnWebPage.h"

#include "ETLogInfo.h"
#include "ETNetworkingCurl.h"

#include <QDebug>

namespace {

int effectivePort(const QUrl& url)
{
    // An https address without a port counts as 443, so it equals one that writes :443; any other
    // scheme gives 80.
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

} // namespace

ETAddOnWebPage::ETAddOnWebPage(const QUrl& catalogueUrl, QObject* parent)
    : QObject(parent)
    , m_catalogueUrl(catalogueUrl)
{
}

bool ETAddOnWebPage::isWebAddress(const QUrl& url)
{
    return ETNetworkingCurl::isWebAddress(url);
}

bool ETAddOnWebPage::sameServer(const QUrl& a, const QUrl& b)
{
    return isWebAddress(a) && isWebAddress(b) && a.scheme().toLower() == b.scheme().toLower()
        && a.host().toLower() == b.host().toLower() && effectivePort(a) == effectivePort(b);
}

bool ETAddOnWebPage::acceptNavigationRequest(const QUrl& url, const QUrl& pageUrl)
{
    // toEncoded() yields ASCII only, so reading it as Latin-1 loses nothing.
    const QString text = QString::fromLatin1(url.toEncoded());
    qCDebug(zelkLog).noquote() << QStringLiteral("ETAddOnWebPage::acceptNavigationRequest fuer URL=%1").arg(text);
    if (text.contains(QLatin1String("&MAGICWORD"))) {
        if (sameServer(pageUrl, m_catalogueUrl))
            emit downloadAndInstall(url);
        else
            qWarning().noquote() << QStringLiteral(
                                        "ETAddOnWebPage::acceptNavigationRequest install link refused on page %1")
                                        .arg(pageUrl.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        return false;
    }
    if (!isWebAddress(url)) {
        // Login and query are left out of the log.
        qWarning().noquote() << QStringLiteral("ETAddOnWebPage::acceptNavigationRequest address refused: %1")
                                    .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        return false;
    }
    return true;
}
