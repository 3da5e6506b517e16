// Set-up shared by the login and account screen tests: the demo resources
// with the test's labs as order servers, customer.xml with the sign-on
// options of a test, and what the lab received.
#pragma once

#include "DemoResources.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETCustomerConfig.h"
#include "ETKeyAccountManager.h"

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace LoginTest {

// The demo edition's customer.xml with these sign-on attributes in place of
// its own.
inline bool useSignOn(const QString& resources, const QString& attributes)
{
    QString xml = QString::fromUtf8(ZelkTest::readFile(ZelkTest::sourceResourcesDir() + QStringLiteral("/customer.xml")));
    xml.replace(QRegularExpression(QStringLiteral("<sign_on_options[^>]*/>")),
                QStringLiteral("<sign_on_options %1/>").arg(attributes));
    if (!ZelkTest::writeFile(QDir(resources).filePath(QStringLiteral("customer.xml")), xml.toUtf8()))
        return false;
    ETCustomerConfig::instance()->load();
    return true;
}

// Puts the element text before the end of the resource folder's
// default.xml (which the test lab wrote) and reads it again; the text
// replaces what an earlier call put there.
inline bool useDefaultsExtra(const QString& resources, const QByteArray& element)
{
    const QString path = QDir(resources).filePath(QStringLiteral("default.xml"));
    QByteArray config = ZelkTest::readFile(path);
    const qsizetype start = config.indexOf("<!--test-->");
    if (start >= 0) {
        config.truncate(start);
        config += "</config>\n";
    }
    const qsizetype end = config.lastIndexOf("</");
    if (end < 0)
        return false;
    config.insert(end, "<!--test-->" + element + '\n');
    if (!ZelkTest::writeFile(path, config))
        return false;
    ETApplicationConfig::instance()->load();
    return true;
}

// The lab requests received, by root element, without the server choice.
inline QStringList labRoots(const ZelkHttpServer& lab)
{
    QStringList roots;
    for (const ZelkHttpServer::Request& request : lab.requests()) {
        if (!request.root.isEmpty() && request.root != "xtci2_request")
            roots << QString::fromLatin1(request.root);
    }
    return roots;
}

// The body of the first request with that root; empty when none.
inline QString labBody(const ZelkHttpServer& lab, const QByteArray& root)
{
    for (const ZelkHttpServer::Request& request : lab.requests()) {
        if (request.root == root)
            return QString::fromUtf8(request.body);
    }
    return QString();
}

// Whether any value of the settings store contains the text.
inline bool settingsHold(const QString& text)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    bool found = false;
    for (const QString& key : config->settings()->allKeys()) {
        if (config->settings()->value(key).toString().contains(text))
            found = true;
    }
    config->closeSettings();
    return found;
}

} // namespace LoginTest
