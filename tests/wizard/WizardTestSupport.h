// Set-up shared by the customer tests: private resource folders with the
// forms' countries, and the program defaults and customer configuration
// written there and read afresh.
#pragma once

#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETCountryRegistry.h"
#include "ETCustomerConfig.h"
#include "ETPlatformIndependent.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace WizardTest {

// Private resource and writable folders, the resource folder holding the
// forms' ordering details (Deutschland with states, Österreich, Schweiz,
// Atlantis); the resource folder, or an empty string when a step failed.
inline QString setUpFormResources()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")))
        || !QFile::copy(ZelkTest::fixture(QStringLiteral("wizard/customer/orderingdetails-forms.xml")),
                        resources + QLatin1Char('/') + ETCountryRegistry::fileName()))
        return QString();
    return resources;
}

// "default.xml" of the German program with these further elements.
inline bool useDefaults(const QString& resources, const QByteArray& elements)
{
    if (!ZelkTest::writeFile(resources + QStringLiteral("/default.xml"),
                             "<config><language>de</language>" + elements + "</config>"))
        return false;
    ETApplicationConfig::instance()->load();
    return true;
}

// "customer.xml" with this text.
inline bool useCustomerConfig(const QString& resources, const QByteArray& xml)
{
    if (!ZelkTest::writeFile(resources + QStringLiteral("/customer.xml"), xml))
        return false;
    ETCustomerConfig::instance()->load();
    return true;
}

} // namespace WizardTest
