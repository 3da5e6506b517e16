#include "ETFontTester.h"

#include "ETLogInfo.h"

#include <QFontDatabase>

ETFontTester* ETFontTester::instance()
{
    static ETFontTester tester;
    return &tester;
}

bool ETFontTester::testFont(const QString& name)
{
    const bool good = QFontDatabase::families().contains(name, Qt::CaseInsensitive);
    (good ? m_good : m_bad).append(name);
    logInfo(QStringLiteral("ETFontTester::testFont %1 %2").arg(name, good ? QStringLiteral("ok") : QStringLiteral("missing")));
    return good;
}
