#include "ETHtmlImportLimits.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <initializer_list>

namespace {

bool htmlLimitsIsNameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char(':')
           || c == QLatin1Char('_');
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
    qsizetype begin = 0; // the text's range, for Text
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
        token->name.clear();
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
        token->name = myHtml.mid(nameStart, myAt - nameStart).toLower();
        token->kind = endTag ? HtmlLimitsToken::EndTag : HtmlLimitsToken::StartTag;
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

bool ETHtmlImportLimits::isAcceptable(const QString& html)
{
    return html.size() <= MaximumSize && depth(html) <= MaximumDepth;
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

QString ETHtmlImportLimits::boundedHtml(const QString& html, bool* refused)
{
    const bool acceptable = isAcceptable(html);
    if (refused)
        *refused = !acceptable;
    if (acceptable)
        return html;
    QString simple;
    const QStringList lines = plainText(html).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        simple += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    return simple;
}
