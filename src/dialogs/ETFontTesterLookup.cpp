/*
 * Keeps a list of good font families, filled from an XML resource by testFontFamilies() and
 * searched by isGoodFont(). Until the list has been filled, the built-in lookup calls no font
 * good. The class is both the interface and its own fallback, which is why it is named twice in
 * ETInstalledService.
 */
#include "ETFontTesterLookup.h"

#include "ETInstalledService.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QDomElement>
#include <QDomNode>
#include <QFileInfo>

ETFontTesterLookup::ETFontTesterLookup() = default;

ETFontTesterLookup::~ETFontTesterLookup() = default;

void ETFontTesterLookup::testFontFamilies()
{
    // Cleared before the file check, so a missing file leaves an empty list and not the names of
    // an earlier run.
    m_good.clear();
    const QFileInfo file(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("fonts-mac.xml")));
    if (!file.exists())
        return;
    // The good families are the children of the root's first child.
    const QDomElement root = readXmlFile(file);
    // Element names are not checked, only positions: two children holding Arial and Verdana give
    // those two families, and later children of the root are ignored. Without a first child the
    // element is null and the loop does not run.
    const QDomElement good = root.firstChildElement();
    for (QDomElement family = good.firstChildElement(); !family.isNull(); family = family.nextSiblingElement())
        m_good << family.text();
}

// Compares the family the font was asked for, which need not be the one the system draws with.
bool ETFontTesterLookup::isGoodFont(const QFont& font) const
{
    return m_good.contains(font.family(), Qt::CaseSensitive);
}

ETFontTesterLookup* ETFontTesterLookup::instance()
{
    return ETInstalledService<ETFontTesterLookup, ETFontTesterLookup>::instance();
}

void ETFontTesterLookup::install(ETFontTesterLookup* lookup)
{
    ETInstalledService<ETFontTesterLookup, ETFontTesterLookup>::install(lookup);
}
