/*
 * Loads one XML file into a DOM tree and answers typed look-ups on the direct children of its
 * root. Loading replaces the whole root: a failed open leaves it null, and look-ups by tag then
 * find nothing and give their defaults. The attribute getters for numbers and switches pass
 * through getAttribute, which finds the element with namedElement. The static helpers work on the
 * node or text handed to them and need no loaded file.
 */
#include "ETXMLConfig.h"

#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QFileInfo>

ETXMLConfig::ETXMLConfig(const QString& fileName, bool fallback)
    : m_fallback(fallback)
    , m_fileName(fileName)
{
    // A call of the virtual load() would not reach a subclass's override here, because the
    // subclass is not constructed yet.
    loadBase();
}

ETXMLConfig::~ETXMLConfig() = default;

void ETXMLConfig::load()
{
    loadBase();
}

void ETXMLConfig::loadBase()
{
    if (openFile(m_fileName))
        return;
    // Without the fallback a failed open ends here, with a null root and openFile's warning.
    if (m_fallback && !openFile(QStringLiteral("default.xml")))
        qWarning("Konnte default.xml nicht lesen.");
}

bool ETXMLConfig::openFile(const QString& fileName)
{
    const QString path = ETPlatformIndependent::instance()->resourcePath(fileName, false);
    const QFileInfo info(path);
    // A file that is not well-formed counts as unreadable: its half-parsed
    // root is not used.
    bool parsed = false;
    // A missing file is not handed to the reader, so parsed stays false and the root is cleared
    // below.
    m_root = info.isFile() ? readXmlFile(info, &parsed) : QDomElement();
    if (!parsed)
        m_root = QDomElement();
    if (m_root.isNull()) {
        // The file's real path: an absolute resource folder (option -R) is
        // not put behind the current folder.
        qWarning().noquote() << QStringLiteral("Could not open config file: %1").arg(info.absoluteFilePath());
        return false;
    }
    return true;
}

void ETXMLConfig::setFileName(const QString& fileName)
{
    m_fileName = fileName;
    // Virtual, so a subclass's own load() runs here, unlike in the constructor.
    load();
}

QDomNode ETXMLConfig::namedElement(const QString& tag) const
{
    for (QDomNode child = m_root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // The first match wins; a later sibling of the same name is not reached.
        if (child.nodeName() == tag)
            return child;
    }
    return QDomNode();
}

QString ETXMLConfig::getText(const QString& tag, const QString& defaultValue) const
{
    const QDomNode node = namedElement(tag);
    if (node.isNull())
        return defaultValue;
    const QString text = node.toElement().text();
    if (text.isEmpty() && !defaultValue.isEmpty())
        return defaultValue;
    return text;
}

QString ETXMLConfig::getAttribute(const QString& tag, const QString& attribute, const QString& defaultValue) const
{
    const QDomNode node = namedElement(tag);
    if (node.isNull())
        return defaultValue;
    const QDomElement element = node.toElement();
    if (!element.hasAttribute(attribute))
        return defaultValue;
    const QString value = element.attribute(attribute);
    // An empty value gives way only to a non-empty default. The number getters pass none, so they
    // receive the empty text and apply their own default.
    if (value.isEmpty() && !defaultValue.isEmpty())
        return defaultValue;
    return value;
}

int ETXMLConfig::getIntAttribute(const QString& tag, const QString& attribute, int defaultValue) const
{
    const QString value = getAttribute(tag, attribute, QString());
    if (value.isEmpty())
        return defaultValue;
    // Text that is not a number gives 0, not the default: "12a" yields 0.
    return value.toInt(nullptr, 10);
}

double ETXMLConfig::getDoubleAttribute(const QString& tag, const QString& attribute, double defaultValue) const
{
    const QString value = getAttribute(tag, attribute, QString());
    if (value.isEmpty())
        return defaultValue;
    // Expects a decimal point whatever the system locale: "1.5" is read, "1,5" gives 0.
    return value.toDouble();
}

bool ETXMLConfig::getBoolAttribute(const QString& tag, const QString& attribute, bool defaultValue) const
{
    return toBool(getAttribute(tag, attribute, QString()), defaultValue);
}

int ETXMLConfig::getYesNoAttribute(const QString& tag, const QString& attribute, int defaultValue) const
{
    // Case is ignored but blanks are not, unlike in toBool: "yes " gives the default.
    const QString value = getAttribute(tag, attribute, QString()).toLower();
    if (value == QLatin1String("yes"))
        return 1;
    if (value == QLatin1String("no"))
        return 2;
    return defaultValue;
}

bool ETXMLConfig::toBool(const QString& value, bool defaultValue)
{
    // Only a null text takes the default; an empty one that is not null goes on to the tests
    // below.
    if (value.isNull())
        return defaultValue;
    const QString word = value.toLower().simplified();
    if (word == QLatin1String("yes") || word == QLatin1String("true") || word == QLatin1String("1"))
        return true;
    if (word == QLatin1String("no") || word == QLatin1String("false") || word == QLatin1String("0"))
        return false;
    // A substring test, so a text listing several words is true when the platform word is among
    // them.
    return word.contains(ETPlatformIndependent::platformWord());
}

QDomNode ETXMLConfig::findChildByAttribute(const QDomNode& parent, const QString& attribute, const QString& value)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.toElement().hasAttribute(attribute)
            && child.toElement().attribute(attribute) == value)
            return child;
    }
    return QDomNode();
}

QDomNode ETXMLConfig::findChildByText(const QDomNode& parent, const QString& text)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // A child that is no element, such as a comment, has an empty text here and so matches an
        // empty search text.
        if (child.toElement().text() == text)
            return child;
    }
    return QDomNode();
}

bool ETXMLConfig::hasChildWithText(const QDomNode& parent, const QString& text)
{
    return !findChildByText(parent, text).isNull();
}

QStringList ETXMLConfig::getChildTexts(const QString& tag) const
{
    QStringList texts;
    const QDomNode node = namedElement(tag);
    // A missing tag gives a null node without children, so the list stays empty.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        texts << child.toElement().text();
    return texts;
}

int ETXMLConfig::countChildren(const QDomNode& node)
{
    // Counts nodes of every kind, comments included, not just elements.
    return node.childNodes().count();
}
