/*
 * Builds XML trees, writes them to text or disk, and reads typed values back out of them. The
 * building calls rest on addElement(), and saveDocument() and buildReplyDocument() both serialise
 * through documentText(), which drops characters XML forbids. The readers exist twice, for
 * QDomNode and for ETXMLReadNode, and share the conversion helpers in the unnamed namespace, so
 * both kinds of tree follow the same rules for defaults. No state is kept between calls; the tree
 * passed in carries it.
 */
#include "ETXMLBuilder.h"

#include "ETWriteFailures.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>

#include <sys/stat.h>

ETXMLBuilder::~ETXMLBuilder() = default;

QDomElement ETXMLBuilder::addElement(QDomDocument& doc, QDomNode parent, const QString& tag)
{
    // A document that has no node yet is null, and so is a copy of it taken
    // as the parent: such a parent means the document itself.
    const bool parentIsEmptyDocument = parent.isNull() && doc.isNull();
    // The null test has to come first: createElement() gives an empty document its content, after
    // which doc is no longer null while the copy in parent still is. Appending to that copy would
    // lose the element.
    QDomElement element = doc.createElement(tag);
    if (parentIsEmptyDocument)
        doc.appendChild(element);
    else
        parent.appendChild(element);
    return element;
}

QDomElement ETXMLBuilder::addTextElement(QDomDocument& doc, QDomNode parent, const QString& tag,
                                         const QString& text)
{
    QDomElement element = addElement(doc, parent, tag);
    // The text goes in raw, because QDom escapes it when the document is serialised. An empty text
    // still gets its text node.
    element.appendChild(doc.createTextNode(text));
    return element;
}

QDomElement ETXMLBuilder::addIntElement(QDomDocument& doc, QDomNode parent, const QString& tag, int value)
{
    return addTextElement(doc, parent, tag, QString::number(value));
}

QDomElement ETXMLBuilder::addElementWithAttribute(QDomDocument& doc, QDomNode parent, const QString& tag,
                                                  const QString& attribute, const QString& value)
{
    QDomElement element = addElement(doc, parent, tag);
    element.setAttribute(attribute, value);
    return element;
}

QDomElement ETXMLBuilder::addBoolAttributeElement(QDomDocument& doc, QDomNode parent, const QString& tag,
                                                  const QString& attribute, bool value)
{
    QDomElement element = addElement(doc, parent, tag);
    setBoolAttribute(element, attribute, value);
    return element;
}

// The element is passed by value, but a QDomElement is only a handle to a shared node, so the
// change reaches the caller's document. The other setters rely on this too.
void ETXMLBuilder::setAttribute(QDomElement element, const QString& name, const QString& value)
{
    element.setAttribute(name, value);
}

void ETXMLBuilder::setIntAttribute(QDomElement element, const QString& name, int value)
{
    element.setAttribute(name, QString::number(value));
}

void ETXMLBuilder::setBoolAttribute(QDomElement element, const QString& name, bool value)
{
    // toBool() reads these words back, as it does the "true" and "false" that setFontAttributes()
    // writes.
    element.setAttribute(name, value ? QStringLiteral("yes") : QStringLiteral("no"));
}

void ETXMLBuilder::setFontAttributes(QDomElement element, const QFont& font)
{
    // Stored files use the old 0..99 weight scale, where 50 is normal: a font
    // counts as bold above "normal" on either scale.
    element.setAttribute(QStringLiteral("bold"),
                         font.weight() > QFont::Normal ? QStringLiteral("true") : QStringLiteral("false"));
    element.setAttribute(QStringLiteral("face"), font.family());
    element.setAttribute(QStringLiteral("italic"),
                         font.style() != QFont::StyleNormal ? QStringLiteral("true") : QStringLiteral("false"));
    // A font sized in pixels has no point size; Qt then reports -1, and that is what gets stored.
    element.setAttribute(QStringLiteral("size"), QString::number(font.pointSize()));
}

// Call this on a document that is still empty: the node is appended, and XML allows the
// declaration only at the very start. The encoding named here matches the UTF-8 bytes
// saveDocument() writes.
void ETXMLBuilder::addXmlDeclaration(QDomDocument& doc)
{
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
}

// Wraps the content in a success reply: the root holds a head with errorcode 0 and an empty
// errortext, then a content element. The content node is reparented, not copied, so it leaves the
// tree it was in. Pass an empty doc, since the root is appended to whatever is there.
QString ETXMLBuilder::buildReplyDocument(QDomDocument& doc, const QDomNode& content, const QString& rootTag)
{
    QDomElement root = addElement(doc, doc, rootTag);
    QDomElement head = addElement(doc, root, QStringLiteral("head"));
    addTextElement(doc, head, QStringLiteral("errorcode"), QStringLiteral("0"));
    addElement(doc, head, QStringLiteral("errortext"));
    QDomElement contentElement = addElement(doc, root, QStringLiteral("content"));
    contentElement.appendChild(content);
    return documentText(doc, 1);
}

// Serialises the document, then compacts the string in place, keeping what XML 1.0 allows. The
// write index never overtakes the read index, so no unread character is overwritten: for "a",
// U+0001, "b" the "b" moves from index 2 to 1 and the text is cut to length 2.
QString ETXMLBuilder::documentText(const QDomDocument& doc, int indent)
{
    QString text = doc.toString(indent);
    qsizetype out = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        // Characters beyond U+FFFF take two units, neither of which passes the range test below,
        // so a complete pair is copied here as a whole. Half a pair falls through and is dropped.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            text[out++] = text.at(i);
            text[out++] = text.at(++i);
            continue;
        }
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
            || (c >= 0xE000 && c <= 0xFFFD);
        if (allowed)
            text[out++] = text.at(i);
    }
    text.truncate(out);
    return text;
}

QString ETXMLBuilder::escape(const QString& text)
{
    QString out = text;
    // The ampersand must go first. Replaced later, it would hit the entities made by the other
    // lines and turn "&lt;" into "&amp;lt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

// Works in the order backup, temporary file, replacement, so the name holds either the old or the
// complete new version. A backup that fails is only logged and the save goes on; a failed open,
// write or commit returns false, with errno noted before another call can change it.
bool ETXMLBuilder::saveDocument(const QDomDocument& doc, const QFileInfo& file, bool keepBackup)
{
    const QString path = file.absoluteFilePath();
    // Only a regular file is copied: reading a FIFO or a device standing
    // at the name would wait or never end.
    struct stat existing {};
    const bool regular = ::stat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (!regular && QFileInfo::exists(path))
        qWarning().noquote() << QStringLiteral("ETXMLBuilder::saveDocument() %1 is no regular file, no backup kept").arg(path);
    if (regular && keepBackup) {
        // The previous version stays beside the new one as "<name>~". It is
        // copied, not moved, so a failed write never leaves the name empty.
        const QString backup = path + QLatin1Char('~');
        // QFile::copy() refuses to overwrite, so an older backup has to go before the new one can
        // be made.
        if (QFile::exists(backup) && !QFile::remove(backup))
            qWarning().noquote() << QStringLiteral("ETXMLBuilder::saveDocument() could not remove %1").arg(backup);
        if (!QFile::copy(path, backup))
            qWarning().noquote() << QStringLiteral("ETXMLBuilder::saveDocument() could not keep a backup %1").arg(backup);
    }
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit().
    QSaveFile out(path);
    // Unbuffered: a write that fails on the disk (full, or beyond the file
    // size limit) is seen here, not lost in a buffer flushed by commit().
    // The system's error is noted at once for the save to tell a full disk.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered)) {
        ETWriteFailures::note(errno);
        return false;
    }
    const QByteArray bytes = documentText(doc, 1).toUtf8();
    // A short write counts as a failure too, as a full disk may take only part of the bytes.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        ETWriteFailures::note(errno);
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        ETWriteFailures::note(errno);
        return false;
    }
    return true;
}

// Looks at direct children only and returns the first match in document order. Without one the
// result is a null node, which the attribute readers accept and answer with their default.
QDomNode ETXMLBuilder::namedChild(const QDomNode& node, const QString& name)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeName() == name)
            return child;
    }
    return QDomNode();
}

QDomNode ETXMLBuilder::findChildByAttribute(const QDomNode& parent, const QString& attribute,
                                            const QString& value)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Children that are not elements read as an empty text, and so does a missing attribute. A
        // search for an empty value therefore matches the first such child.
        const QString text = child.isElement() ? child.toElement().attribute(attribute) : QString();
        if (text == value)
            return child;
    }
    return QDomNode();
}

namespace {

// What an attribute reads as: the default for an empty text when there is one.
QString attributeOrDefault(const QString& text, const QString& defaultValue)
{
    // Without a default the text itself comes back, so a null string stays null; toBool() depends
    // on that.
    return text.isEmpty() && !defaultValue.isEmpty() ? defaultValue : text;
}

int intOrDefault(const QString& text, int defaultValue)
{
    // The default stands in for an empty text only. One that is no decimal number gives 0: "12"
    // reads as 12, "abc" as 0.
    return text.isEmpty() ? defaultValue : text.toInt(nullptr, 10);
}

double doubleOrDefault(const QString& text, double defaultValue)
{
    return text.isEmpty() ? defaultValue : text.toDouble();
}

// The default applies only when the attribute is absent. One that is present but names no colour
// gives an invalid colour.
QColor colorOrDefault(bool present, const QString& value, const QColor& defaultValue)
{
    if (!present) {
        if (defaultValue.isValid())
            return defaultValue;
        QColor invalid;
        // A default-made QColor is invalid yet reports full opacity; with alpha 0, code that looks
        // only at the alpha sees nothing to paint.
        invalid.setAlpha(0);
        return invalid;
    }
    return QColor::fromString(value.simplified());
}

QColor colorOrDefault(const QDomAttr& attribute, const QColor& defaultValue)
{
    return colorOrDefault(!attribute.isNull(), attribute.value(), defaultValue);
}

} // namespace

QString ETXMLBuilder::getAttribute(const QDomNode& node, const QString& name, const QString& defaultValue)
{
    if (node.isNull())
        return defaultValue;
    return attributeOrDefault(node.isElement() ? node.toElement().attribute(name) : QString(), defaultValue);
}

int ETXMLBuilder::getIntAttribute(const QDomNode& node, const QString& name, int defaultValue)
{
    // An empty default is passed on purpose, so that the raw text arrives and intOrDefault() alone
    // decides about the fallback. The double and bool readers do likewise.
    return intOrDefault(getAttribute(node, name, QString()), defaultValue);
}

double ETXMLBuilder::getDoubleAttribute(const QDomNode& node, const QString& name, double defaultValue)
{
    return doubleOrDefault(getAttribute(node, name, QString()), defaultValue);
}

bool ETXMLBuilder::getBoolAttribute(const QDomNode& node, const QString& name, bool defaultValue)
{
    return toBool(getAttribute(node, name, QString()), defaultValue);
}

bool ETXMLBuilder::toBool(const QString& text, bool defaultValue)
{
    if (text.isNull())
        return defaultValue;
    // The words files hold almost always, without making a lower-case copy.
    if (text == QLatin1String("1") || text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("0") || text == QLatin1String("false"))
        return false;
    // Accepts other spellings such as " Yes " by lowering the case and trimming the blanks. A word
    // that is still unknown, or an empty text, ends at the default and is not taken as false.
    const QString word = text.toLower().simplified();
    if (word == QLatin1String("yes") || word == QLatin1String("true") || word == QLatin1String("1"))
        return true;
    if (word == QLatin1String("no") || word == QLatin1String("false") || word == QLatin1String("0"))
        return false;
    return defaultValue;
}

QColor ETXMLBuilder::getColorAttribute(const QDomNode& node, const QString& name, const QColor& defaultValue)
{
    // One look-up: the attribute node tells both whether it is there and its value.
    return colorOrDefault(node.isElement() ? node.toElement().attributeNode(name) : QDomAttr(), defaultValue);
}

ETXMLReadNode ETXMLBuilder::namedChild(const ETXMLReadNode& node, const QString& name)
{
    for (ETXMLReadNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeName() == name)
            return child;
    }
    return ETXMLReadNode();
}

ETXMLReadNode ETXMLBuilder::findChildByAttribute(const ETXMLReadNode& parent, const QString& attribute,
                                                 const QString& value)
{
    for (ETXMLReadNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // There is no element test as in the QDomNode version; what attribute() answers for a
        // child decides the match.
        if (child.attribute(attribute) == value)
            return child;
    }
    return ETXMLReadNode();
}

QString ETXMLBuilder::getAttribute(const ETXMLReadNode& node, const QString& name, const QString& defaultValue)
{
    if (node.isNull())
        return defaultValue;
    return attributeOrDefault(node.attribute(name), defaultValue);
}

int ETXMLBuilder::getIntAttribute(const ETXMLReadNode& node, const QString& name, int defaultValue)
{
    return intOrDefault(getAttribute(node, name, QString()), defaultValue);
}

double ETXMLBuilder::getDoubleAttribute(const ETXMLReadNode& node, const QString& name, double defaultValue)
{
    return doubleOrDefault(getAttribute(node, name, QString()), defaultValue);
}

bool ETXMLBuilder::getBoolAttribute(const ETXMLReadNode& node, const QString& name, bool defaultValue)
{
    return toBool(getAttribute(node, name, QString()), defaultValue);
}

QColor ETXMLBuilder::getColorAttribute(const ETXMLReadNode& node, const QString& name, const QColor& defaultValue)
{
    // Presence is asked separately, because an empty value alone would not tell a missing
    // attribute from an empty one.
    return colorOrDefault(node.hasAttribute(name), node.attribute(name), defaultValue);
}

QDateTime ETXMLBuilder::getDateTimeAttribute(const QDomNode& node, const QString& name,
                                             const QString& defaultValue)
{
    // The default is a text in the same format, not a date: "202403051430" is 5 March 2024, 14:30.
    // A text that does not fit gives an invalid QDateTime.
    return QDateTime::fromString(getAttribute(node, name, defaultValue), QStringLiteral("yyyyMMddHHmm"));
}

// Maps a product word to its flag, ignoring case: "product_poster" gives 32. The default covers
// only a missing or empty attribute; an unknown word gives 0, the same as PRODUCT_NULL, so callers
// cannot tell those two apart.
int ETXMLBuilder::getProductTypeAttribute(const QDomNode& node, const QString& name, int defaultValue)
{
    const QString text = getAttribute(node, name, QString());
    if (text.isEmpty())
        return defaultValue;
    static const struct
    {
        // Apart from the 0, the flags are distinct single bits, so they can be combined in a mask;
        // a new entry needs a bit of its own.
        const char* word;
        int flag;
    } words[] = {
        {"PRODUCT_FOTO", 1},   {"PRODUCT_GIFT", 2},   {"PRODUCT_CANVAS", 256}, {"PRODUCT_CALENDAR", 4},
        {"PRODUCT_FOTOBOOK", 8}, {"PRODUCT_COUPON", 16}, {"PRODUCT_POSTER", 32},  {"PRODUCT_NULL", 0},
    };
    const QString upper = text.toUpper();
    for (const auto& w : words) {
        if (upper == QLatin1String(w.word))
            return w.flag;
    }
    return 0;
}
