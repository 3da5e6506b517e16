// Set-up of the catalogue tests: the product fixtures plus two key accounts
// (7001 premium prints, the master; 7002 books), their price lists and a
// Euro currency written "€" with a decimal comma. The catalogue loads every
// price list at its first use, so each test executable sets this up before
// it asks the catalogue anything.
#pragma once

#include "ProductTestSupport.h"
#include "ZelkTest.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QString>

namespace CatalogueTestSupport {

// The product fixtures with the files of a fixture folder laid over them
// (key accounts, price lists, currencies); the resource folder, empty on
// failure.
inline QString useResourcesWith(const QString& fixtureFolder)
{
    const QString resources = ProductTestSupport::useResources();
    if (resources.isEmpty())
        return QString();
    const QDir overlay(ZelkTest::fixture(fixtureFolder));
    const QStringList files = overlay.entryList(QDir::Files);
    for (const QString& file : files) {
        const QString target = resources + QLatin1Char('/') + file;
        QFile::remove(target);
        if (!QFile::copy(overlay.filePath(file), target))
            return QString();
    }
    return resources;
}

// The resource folder (empty on failure).
inline QString useCatalogueResources()
{
    return useResourcesWith(QStringLiteral("products/catalogue"));
}

// The root element of an XML text (the document stays alive with it).
inline QDomElement element(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return QDomElement();
    return document.documentElement();
}

} // namespace CatalogueTestSupport
