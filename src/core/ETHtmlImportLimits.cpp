#include "ETHtmlImportLimits.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <initializer_list>

namespace {

bool htmlLimitsIsNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u':'
           || u == u'_';
}

bool htmlLimitsIsSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QLatin1Char('\f');
}

bool htmlLimitsIsOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

// Elements that never hold content.
bool htmlLimitsIsVoid(const QString& name)
{
    return htmlLimitsIsOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                                    "param", "source", "track", "wbr"});
}

// Elements whose content is raw text up to their own end tag.
bool htmlLimitsIsRawText(const QString& name)
{
    return htmlLimitsIsOneOf(name, {"style", "script", "title", "textarea", "xmp"});
}

// One piece of the HTML as the scanner meets it.
struct HtmlLimitsToken
{
    enum Kind { Text, StartTag, EndTag, Skipped } kind = Text;
    QString name; // lower case, for tags
    bool selfClosing = false;
    qsizetype begin = 0; // the text's range, for Text; the attributes' range, for tags
    qsizetype end = 0;
};

// Splits HTML into text runs and tags in one pass; comments, declarations,
// processing instructions and the content of raw-text elements are skipped.
class HtmlLimitsScanner
{
public:
    explicit HtmlLimitsScanner(const QString& html) : myHtml(html) {}

    bool next(HtmlLimitsToken* token)
    {
        const qsizetype size = myHtml.size();
        if (myAt >= size)
            return false;
        token->name.resize(0);
        token->selfClosing = false;
        if (!myRawTextEnd.isEmpty()) {
            // Inside a style or script: everything up to its end tag.
            const qsizetype end = myHtml.indexOf(myRawTextEnd, myAt, Qt::CaseInsensitive);
            myAt = end < 0 ? size : end;
            myRawTextEnd.clear();
            token->kind = HtmlLimitsToken::Skipped;
            return true;
        }
        if (myHtml.at(myAt) != QLatin1Char('<') || myAt + 1 >= size) {
            token->kind = HtmlLimitsToken::Text;
            token->begin = myAt;
            qsizetype end = myHtml.indexOf(QLatin1Char('<'), myAt + 1);
            // A '<' that starts no tag is text.
            while (end >= 0 && end + 1 < size && !startsTag(myHtml.at(end + 1)))
                end = myHtml.indexOf(QLatin1Char('<'), end + 1);
            myAt = end < 0 ? size : end;
            token->end = myAt;
            return true;
        }
        const QChar second = myHtml.at(myAt + 1);
        if (!startsTag(second)) {
            token->kind = HtmlLimitsToken::Text;
            token->begin = myAt;
            token->end = ++myAt;
            return true;
        }
        if (second == QLatin1Char('!')) {
            token->kind = HtmlLimitsToken::Skipped;
            if (QStringView(myHtml).mid(myAt, 4) == QLatin1String("<!--")) {
                const qsizetype end = myHtml.indexOf(QLatin1String("-->"), myAt + 4);
                myAt = end < 0 ? size : end + 3;
            } else {
                skipPast(QLatin1Char('>'));
            }
            return true;
        }
        if (second == QLatin1Char('?')) {
            token->kind = HtmlLimitsToken::Skipped;
            skipPast(QLatin1Char('>'));
            return true;
        }
        const bool endTag = second == QLatin1Char('/');
        myAt += endTag ? 2 : 1;
        const qsizetype nameStart = myAt;
        while (myAt < size && htmlLimitsIsNameChar(myHtml.at(myAt)))
            ++myAt;
        // Lower case, into the token's own buffer: no new string per tag
        // unless the last name was kept.
        const qsizetype nameLength = myAt - nameStart;
        token->name.resize(nameLength);
        QChar* name = token->name.data();
        for (qsizetype i = 0; i < nameLength; ++i) {
            const char16_t u = myHtml.at(nameStart + i).unicode();
            name[i] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
        }
        token->kind = endTag ? HtmlLimitsToken::EndTag : HtmlLimitsToken::StartTag;
        token->begin = myAt;
        // To the tag's end, over quoted attribute values.
        QChar quote;
        QChar previous;
        while (myAt < size) {
            const QChar c = myHtml.at(myAt++);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
            previous = c;
        }
        token->selfClosing = previous == QLatin1Char('/');
        token->end = myAt;
        if (!endTag && !token->selfClosing && htmlLimitsIsRawText(token->name))
            myRawTextEnd = QStringLiteral("</") + token->name;
        return true;
    }

private:
    static bool startsTag(QChar c)
    {
        return c.isLetter() || c == QLatin1Char('/') || c == QLatin1Char('!') || c == QLatin1Char('?');
    }

    void skipPast(QChar c)
    {
        const qsizetype end = myHtml.indexOf(c, myAt);
        myAt = end < 0 ? myHtml.size() : end + 1;
    }

    const QString& myHtml;
    qsizetype myAt = 0;
    QString myRawTextEnd;
};

// The open elements, with the end tags HTML lets a writer leave out.
class HtmlLimitsOpenElements
{
public:
    int depth() const { return int(myNames.size()); }

    void open(const QString& name)
    {
        // An element whose end tag may be left out is closed by the next of
        // its kind within the same container.
        if (name == QLatin1String("p"))
            closeWithin({"p"}, {"div", "td", "th", "li", "table", "blockquote", "body", "html", "ul", "ol", "dl"});
        else if (name == QLatin1String("li"))
            closeWithin({"li"}, {"ul", "ol"});
        else if (name == QLatin1String("td") || name == QLatin1String("th"))
            closeWithin({"td", "th"}, {"tr", "table"});
        else if (name == QLatin1String("tr"))
            closeWithin({"tr"}, {"table", "thead", "tbody", "tfoot"});
        else if (htmlLimitsIsOneOf(name, {"thead", "tbody", "tfoot"}))
            closeWithin({"thead", "tbody", "tfoot"}, {"table"});
        else if (name == QLatin1String("dt") || name == QLatin1String("dd"))
            closeWithin({"dt", "dd"}, {"dl"});
        else if (name == QLatin1String("option"))
            closeWithin({"option"}, {"select"});
        myNames.append(name);
    }

    // An end tag closes its element and every element opened inside it; an
    // end tag of no open element is ignored.
    void close(const QString& name)
    {
        for (qsizetype i = myNames.size() - 1; i >= 0; --i) {
            if (myNames.at(i) == name) {
                myNames.resize(i);
                return;
            }
        }
    }

private:
    void closeWithin(std::initializer_list<const char*> closed, std::initializer_list<const char*> boundaries)
    {
        for (qsizetype i = myNames.size() - 1; i >= 0; --i) {
            const QString& open = myNames.at(i);
            if (htmlLimitsIsOneOf(open, boundaries))
                return;
            if (htmlLimitsIsOneOf(open, closed)) {
                myNames.resize(i);
                return;
            }
        }
    }

    QStringList myNames;
};

// The values of every attribute of the name in a tag's attribute text, as
// an HTML reader reads them: quoted or not, character references decoded.
QStringList htmlLimitsAttributeValues(QStringView attributes, QLatin1String name);

// What the toolkit's import pays for a text's tables, counted as it builds
// them: a cell or row outside any table makes one; a cell's column and row
// spans are taken as written. Tables nest; each is weighed when it closes.
class HtmlLimitsTables
{
public:
    explicit HtmlLimitsTables(const QString& html) : myHtml(html) {}

    bool exceeded() const { return myExceeded; }

    // After the open elements took a start tag (or the end tag closed what
    // it closes): the tables closed on the way are weighed.
    void followOpenElements(int depth)
    {
        while (!myOpen.isEmpty() && (myOpen.last().implicit ? depth < myOpen.last().openAt
                                                             : depth <= myOpen.last().openAt))
            close();
    }

    // A start tag whose element sits at the depth in the open elements (or
    // would, for an element that holds nothing).
    void startTag(const HtmlLimitsToken& token, int depth)
    {
        const QString& name = token.name;
        if (name == QLatin1String("table")) {
            if (token.selfClosing)
                return;
            open(depth, false);
        } else if (name == QLatin1String("tr")) {
            if (myOpen.isEmpty())
                open(depth, true);
            Table& table = myOpen.last();
            ++table.rows;
            table.rowColumns = 0;
            table.inRow = true;
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (myOpen.isEmpty())
                open(depth, true);
            Table& table = myOpen.last();
            if (!table.inRow) {
                ++table.rows;
                table.inRow = true;
            }
            const QStringView attributes = QStringView(myHtml).mid(token.begin, token.end - token.begin);
            const qint64 columns = span(attributes, QLatin1String("colspan"));
            const qint64 rows = span(attributes, QLatin1String("rowspan"));
            table.rowColumns += columns;
            table.widest = std::max(table.widest, table.rowColumns);
            // A cell reaching into later rows pushes their cells to the right.
            if (rows > 1)
                table.spanned += columns;
            if ((table.rows * (table.widest + table.spanned)) > ETHtmlImportLimits::MaximumCells)
                myExceeded = true;
        }
    }

    // Weighs the tables still open at the end of the text.
    void finish()
    {
        while (!myOpen.isEmpty())
            close();
    }

private:
    struct Table
    {
        int openAt = 0;
        bool implicit = false;
        int level = 1;
        qint64 rows = 0;
        qint64 rowColumns = 0;
        qint64 widest = 0;
        qint64 spanned = 0;
        bool inRow = false;
    };

    void open(int depth, bool implicit)
    {
        Table table;
        table.openAt = depth;
        table.implicit = implicit;
        table.level = int(myOpen.size()) + 1;
        myOpen.append(table);
        if (++myTables > ETHtmlImportLimits::MaximumTables)
            myExceeded = true;
    }

    void close()
    {
        const Table table = myOpen.takeLast();
        const qint64 cells = std::max<qint64>(table.rows, 1) * std::max<qint64>(table.widest + table.spanned, 1);
        myCells += cells;
        // Every level a table lies deeper, the toolkit lays it out about
        // twice as often.
        myCost += cells << std::min(table.level - 1, 40);
        if (myCells > ETHtmlImportLimits::MaximumCells || myCost > ETHtmlImportLimits::MaximumTableCost)
            myExceeded = true;
    }

    // A span as the toolkit reads it (a whole number, else 1); one beyond
    // the bound makes the text exceed, whichever of several it is.
    qint64 span(QStringView attributes, QLatin1String name)
    {
        qint64 result = 1;
        for (const QString& value : htmlLimitsAttributeValues(attributes, name)) {
            bool ok = false;
            const qint64 number = value.trimmed().toLongLong(&ok);
            if (!ok)
                continue;
            if (number > ETHtmlImportLimits::MaximumSpan)
                myExceeded = true;
            result = std::max<qint64>(1, std::min<qint64>(number, ETHtmlImportLimits::MaximumSpan));
        }
        return result;
    }

    const QString& myHtml;
    QList<Table> myOpen;
    qint64 myTables = 0;
    qint64 myCells = 0;
    qint64 myCost = 0;
    bool myExceeded = false;
};

// Elements that start a new line of the plain text.
bool htmlLimitsBreaksLine(const QString& name)
{
    return htmlLimitsIsOneOf(name, {"p", "div", "br", "li", "tr", "table", "h1", "h2", "h3", "h4", "h5", "h6",
                                    "blockquote", "pre", "ul", "ol", "dl", "dt", "dd", "hr"});
}

// The character a reference stands for; the reference itself when unknown.
QString htmlLimitsDecodeReference(QStringView reference)
{
    if (reference.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = reference.size() > 1 && (reference.at(1) == QLatin1Char('x') || reference.at(1) == QLatin1Char('X'))
                              ? reference.mid(2).toUInt(&ok, 16)
                              : reference.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t character = code == 0xA0 ? U' ' : char32_t(code);
            return QString::fromUcs4(&character, 1);
        }
        return QString();
    }
    if (reference == QLatin1String("amp"))
        return QStringLiteral("&");
    if (reference == QLatin1String("lt"))
        return QStringLiteral("<");
    if (reference == QLatin1String("gt"))
        return QStringLiteral(">");
    if (reference == QLatin1String("quot"))
        return QStringLiteral("\"");
    if (reference == QLatin1String("apos"))
        return QStringLiteral("'");
    if (reference == QLatin1String("nbsp"))
        return QStringLiteral(" ");
    return QLatin1Char('&') + reference.toString() + QLatin1Char(';');
}

QStringList htmlLimitsAttributeValues(QStringView attributes, QLatin1String name)
{
    QStringList values;
    const qsizetype size = attributes.size();
    qsizetype at = 0;
    while (at < size) {
        while (at < size && (htmlLimitsIsSpace(attributes.at(at)) || attributes.at(at) == QLatin1Char('/')))
            ++at;
        const qsizetype nameStart = at;
        while (at < size && !htmlLimitsIsSpace(attributes.at(at)) && attributes.at(at) != QLatin1Char('=')
               && attributes.at(at) != QLatin1Char('>') && attributes.at(at) != QLatin1Char('/'))
            ++at;
        const QStringView attribute = attributes.mid(nameStart, at - nameStart);
        if (attribute.isEmpty()) {
            ++at;
            continue;
        }
        while (at < size && htmlLimitsIsSpace(attributes.at(at)))
            ++at;
        if (at >= size || attributes.at(at) != QLatin1Char('='))
            continue;
        ++at;
        while (at < size && htmlLimitsIsSpace(attributes.at(at)))
            ++at;
        qsizetype valueStart = at;
        qsizetype valueEnd = at;
        if (at < size && (attributes.at(at) == QLatin1Char('"') || attributes.at(at) == QLatin1Char('\''))) {
            const QChar quote = attributes.at(at);
            valueStart = ++at;
            while (at < size && attributes.at(at) != quote)
                ++at;
            valueEnd = at;
            if (at < size)
                ++at;
        } else {
            while (at < size && !htmlLimitsIsSpace(attributes.at(at)) && attributes.at(at) != QLatin1Char('>'))
                ++at;
            valueEnd = at;
        }
        if (attribute.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QStringView raw = attributes.mid(valueStart, valueEnd - valueStart);
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw.at(i) == QLatin1Char('&')) {
                const qsizetype end = raw.indexOf(QLatin1Char(';'), i + 1);
                if (end > i + 1 && end - i <= 12) {
                    value += htmlLimitsDecodeReference(raw.mid(i + 1, end - i - 1));
                    i = end;
                    continue;
                }
            }
            value += raw.at(i);
        }
        values.append(value);
    }
    return values;
}

// Collects plain text with white space collapsed and bounded length.
class HtmlLimitsPlainText
{
public:
    bool full() const { return myText.size() >= ETHtmlImportLimits::MaximumPlainTextSize; }

    void newLine()
    {
        trimTrailingBlank();
        if (!myText.isEmpty() && !myText.endsWith(QLatin1Char('\n')))
            myText += QLatin1Char('\n');
    }

    void lineBreak()
    {
        trimTrailingBlank();
        myText += QLatin1Char('\n');
    }

    void add(QStringView text)
    {
        for (qsizetype i = 0; i < text.size() && !full(); ++i) {
            const QChar c = text.at(i);
            if (htmlLimitsIsSpace(c)) {
                if (!myText.isEmpty() && !myText.endsWith(QLatin1Char(' ')) && !myText.endsWith(QLatin1Char('\n')))
                    myText += QLatin1Char(' ');
                continue;
            }
            if (c == QLatin1Char('&')) {
                const qsizetype end = text.indexOf(QLatin1Char(';'), i + 1);
                if (end > i + 1 && end - i <= 12) {
                    myText += htmlLimitsDecodeReference(text.mid(i + 1, end - i - 1));
                    i = end;
                    continue;
                }
            }
            myText += c;
        }
    }

    QString take()
    {
        trimTrailingBlank();
        while (myText.endsWith(QLatin1Char('\n')))
            myText.chop(1);
        if (myText.size() > ETHtmlImportLimits::MaximumPlainTextSize)
            myText.truncate(ETHtmlImportLimits::MaximumPlainTextSize);
        return myText;
    }

private:
    void trimTrailingBlank()
    {
        if (myText.endsWith(QLatin1Char(' ')))
            myText.chop(1);
    }

    QString myText;
};

} // namespace

int ETHtmlImportLimits::depth(const QString& html, int stopAt)
{
    HtmlLimitsScanner scanner(html);
    HtmlLimitsOpenElements open;
    HtmlLimitsToken token;
    int deepest = 0;
    while (scanner.next(&token)) {
        if (token.kind == HtmlLimitsToken::StartTag) {
            if (token.selfClosing || htmlLimitsIsVoid(token.name))
                continue;
            open.open(token.name);
            deepest = std::max(deepest, open.depth());
            if (deepest >= stopAt)
                return deepest;
        } else if (token.kind == HtmlLimitsToken::EndTag) {
            open.close(token.name);
        }
    }
    return deepest;
}

namespace {

// One pass over the HTML that follows its open elements and tables:
// elements nested deeper than the bound make it exceed too.
bool htmlLimitsWithinBounds(const QString& html)
{
    HtmlLimitsScanner scanner(html);
    HtmlLimitsOpenElements open;
    HtmlLimitsTables tables(html);
    HtmlLimitsToken token;
    while (!tables.exceeded() && scanner.next(&token)) {
        if (token.kind == HtmlLimitsToken::StartTag) {
            if (token.selfClosing || htmlLimitsIsVoid(token.name)) {
                tables.startTag(token, open.depth());
                continue;
            }
            open.open(token.name);
            if (open.depth() > ETHtmlImportLimits::MaximumDepth)
                return false;
            // What the element closed on the way goes first; the element
            // itself sits at the depth below the new one.
            const int at = open.depth() - 1;
            tables.followOpenElements(at);
            tables.startTag(token, at);
        } else if (token.kind == HtmlLimitsToken::EndTag) {
            open.close(token.name);
            tables.followOpenElements(open.depth());
        }
    }
    if (!tables.exceeded())
        tables.finish();
    return !tables.exceeded();
}

} // namespace

bool ETHtmlImportLimits::isAcceptable(const QString& html)
{
    return html.size() <= MaximumSize && htmlLimitsWithinBounds(html);
}

QString ETHtmlImportLimits::plainText(const QString& html)
{
    HtmlLimitsScanner scanner(html);
    HtmlLimitsPlainText text;
    HtmlLimitsToken token;
    // Nothing of the head is shown.
    bool inHead = false;
    while (!text.full() && scanner.next(&token)) {
        switch (token.kind) {
        case HtmlLimitsToken::Text:
            if (!inHead)
                text.add(QStringView(html).mid(token.begin, token.end - token.begin));
            break;
        case HtmlLimitsToken::StartTag:
            if (token.name == QLatin1String("head"))
                inHead = !token.selfClosing;
            else if (token.name == QLatin1String("br"))
                text.lineBreak();
            else if (htmlLimitsBreaksLine(token.name))
                text.newLine();
            else if (token.name == QLatin1String("td") || token.name == QLatin1String("th"))
                text.add(u" ");
            break;
        case HtmlLimitsToken::EndTag:
            if (token.name == QLatin1String("head"))
                inHead = false;
            else if (htmlLimitsBreaksLine(token.name))
                text.newLine();
            break;
        case HtmlLimitsToken::Skipped: break;
        }
    }
    return text.take();
}

namespace {

thread_local qint64 t_htmlLimitsRefused = 0;

} // namespace

qint64 ETHtmlImportLimits::refusedOnThisThread()
{
    return t_htmlLimitsRefused;
}

QString ETHtmlImportLimits::boundedHtml(const QString& html, bool* refused)
{
    const bool acceptable = isAcceptable(html);
    if (refused)
        *refused = !acceptable;
    if (acceptable)
        return html;
    ++t_htmlLimitsRefused;
    QString simple;
    const QStringList lines = plainText(html).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        simple += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    return simple;
}
