/*
 * Turns the target into a local file address under the help folder and hands it to the system
 * browser; a refused target is only logged.
 */
#include "ETStartScreenActionBrowse.h"

#include "ETPlatformIndependent.h"

#include <QDebug>
#include <QDir>

ETStartScreenActionBrowse::ETStartScreenActionBrowse() = default;

ETStartScreenActionBrowse::ETStartScreenActionBrowse(const QString& target)
    : m_target(target)
{
}

QUrl ETStartScreenActionBrowse::address() const
{
    // The target comes from the layout file: it must name a file inside the
    // help folder.
    const QString name = QDir::cleanPath(QStringLiteral("help/") + m_target);
    // Absolute targets need their own test, because "help/" put before "/x" cleans to "help/x" and
    // would pass. "../x" cleans to "x" and is refused, "a/../b" to "help/b" and is accepted.
    if (QDir::isAbsolutePath(m_target) || !name.startsWith(QLatin1String("help/")))
        return QUrl();
    return QUrl::fromLocalFile(QDir::cleanPath(ETPlatformIndependent::instance()->resourcePath(name)));
}

void ETStartScreenActionBrowse::execute()
{
    const QUrl url = address();
    if (url.isEmpty()) {
        qWarning().noquote()
            << QStringLiteral("ETStartScreenActionBrowse::execute Hilfeseite außerhalb des Hilfeordners: %1")
                   .arg(m_target);
        return;
    }
    ETPlatformIndependent::startBrowser(url);
}

QString ETStartScreenActionBrowse::description() const
{
    return m_target;
}
