/*
 * Keeps two lists of font families in memory and moves them between there and an XML file. Reading
 * appends to the lists and writing drops the repeats, so loading more than once does no harm to
 * the file. addBadFont() relies on a load before its save, since the save replaces the file's
 * lists with those in memory.
 */
#include "ETFontTester.h"

#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"
#include "ETXMLBuilder.h"
#include "ETXMLFileReaders.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QFont>

namespace {

const QString& etFontFileName()
{
    static const QString name = QStringLiteral("fonts-mac.xml");
    return name;
}

// The children's texts of one list element, in order.
QStringList etFontListTexts(const QDomElement& list)
{
    QStringList texts;
    // Child elements count whatever their tag name, although etFontListAppend() writes them as
    // "f".
    for (QDomElement entry = list.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement())
        texts << entry.text();
    return texts;
}

void etFontListAppend(ETXMLBuilder& builder, QDomDocument& document, QDomElement& list, QStringList families)
{
    // The list is a by-value copy, so removing repeats leaves the tester's own list untouched; the
    // first occurrence keeps its place.
    families.removeDuplicates();
    for (const QString& family : std::as_const(families))
        builder.addTextElement(document, list, QStringLiteral("f"), family);
}

} // namespace

ETFontTester* ETFontTester::instance()
{
    static ETFontTester* tester = [] {
        auto* created = new ETFontTester;
        // The lookup is installed inside the one-time initialiser, so it is in place before any
        // caller receives the tester.
        ETFontTesterLookup::install(created);
        return created;
    }();
    return tester;
}

ETFontTester::ETFontTester() = default;

ETFontTester::~ETFontTester() = default;

QString ETFontTester::readPath()
{
    return ETPlatformIndependent::instance()->resourcePath(etFontFileName());
}

QString ETFontTester::writePath()
{
    return ETPlatformIndependent::instance()->resourcePath(etFontFileName(), true);
}

void ETFontTester::test()
{
    load();
    qCDebug(zelkLog) << "skipping font test";
}

void ETFontTester::load()
{
    const QString path = readPath();
    qCDebug(zelkLog).noquote() << QStringLiteral("Font File: ") + path;
    // Set before the checks below, so a missing or unreadable file also counts as read and
    // addBadFont() does not try it again.
    m_loaded = true;
    const QFileInfo file(path);
    if (!file.exists())
        return;
    const QDomElement root = readXmlFile(file);
    if (root.isNull())
        return;
    // The good list is found by position and the bad one by name.
    m_good << etFontListTexts(root.firstChildElement());
    m_bad << etFontListTexts(root.firstChildElement(QStringLiteral("bad")));
}

bool ETFontTester::isGoodFont(const QFont& font) const
{
    // Before a load the list is empty and every font is answered with false.
    return m_good.contains(font.family(), Qt::CaseSensitive);
}

bool ETFontTester::addBadFont(const QString& family)
{
    if (!m_loaded)
        load();
    m_bad << family;
    return save();
}

bool ETFontTester::save()
{
    ETXMLBuilder builder;
    QDomDocument document;
    builder.addXmlDeclaration(document);
    QDomElement root = builder.addElement(document, document, QStringLiteral("fonts"));
    root.setAttribute(QStringLiteral("comment"),
                      QStringLiteral("Don't touch this file if you do not know what you are doing. Putting a font on "
                                     "the 'good' list if it is 'bad' will cause unprodcable orders!"));
    // "good" has to be written before "bad", because load() takes the root's first child as the
    // good list.
    QDomElement good = builder.addElement(document, root, QStringLiteral("good"));
    etFontListAppend(builder, document, good, m_good);
    QDomElement bad = builder.addElement(document, root, QStringLiteral("bad"));
    etFontListAppend(builder, document, bad, m_bad);
    const QString path = writePath();
    if (builder.saveDocument(document, QFileInfo(path)))
        return true;
    qWarning().noquote() << QStringLiteral("ETFontTester::save could not write ") + path;
    return false;
}
