#include "ETXMLFileReaders.h"

#include "ETXMLReadTree.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <mutex>

namespace {

// Byte key of the legacy scrambled XML files: a file-format constant, not a
// secret. The first byte turns the marker 'k' into the '<' the XML starts with.
const unsigned char kScrambleKey[9] = {0x57, 0x31, 0xC7, 0x0E, 0x93, 0x6B, 0xE4, 0x28, 0xB5};

std::mutex g_handlerMutex;
XmlParseErrorHandler g_parseErrorHandler;

QString notRegularMessage()
{
    return QStringLiteral("not a regular file");
}

// Opens the file for reading when it is a regular file (links followed). A
// FIFO, a device or a folder is refused without waiting: the path is opened
// without blocking and judged by what was opened, so it cannot change in
// between. notRegular (when given) tells that this was the reason.
bool openForReading(QFile& file, const QString& path, bool* notRegular = nullptr)
{
    if (notRegular)
        *notRegular = false;
    // Files compiled into the program are regular by nature.
    if (path.startsWith(QLatin1Char(':'))) {
        if (file.open(QIODevice::ReadOnly))
            return true;
        qWarning().noquote() << QStringLiteral("Achtung: konnte Datei %1 nicht öffnen").arg(path);
        return false;
    }
    const int opened = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) {
        qWarning().noquote() << QStringLiteral("Achtung: konnte Datei %1 nicht öffnen").arg(path);
        return false;
    }
    struct stat info {};
    if (::fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(opened);
        if (notRegular)
            *notRegular = true;
        qWarning().noquote() << QStringLiteral("Achtung: %1 ist keine gewöhnliche Datei").arg(path);
        return false;
    }
    const int flags = ::fcntl(opened, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(opened, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened);
        qWarning().noquote() << QStringLiteral("Achtung: konnte Datei %1 nicht öffnen").arg(path);
        return false;
    }
    return true;
}

// The whole file, or (too large set) nothing when it holds more than the
// limit: never more than the limit and one byte is read, whatever size the
// file system reports.
QByteArray readWithinLimit(QFile& file, bool* tooLarge)
{
    *tooLarge = false;
    if (file.size() > kXmlMaximumFileSize) {
        *tooLarge = true;
        return QByteArray();
    }
    // The size said first (a read allocates what it is asked for), then on
    // to the end in pieces: files of /proc say 0 and hold more.
    QByteArray bytes = file.read(file.size() + 1);
    while (bytes.size() <= kXmlMaximumFileSize) {
        const QByteArray piece = file.read(std::min<qint64>(64 * 1024, kXmlMaximumFileSize + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > kXmlMaximumFileSize) {
        *tooLarge = true;
        return QByteArray();
    }
    return bytes;
}

// The stream reader's verdict on the limits: false (with the position) for
// nesting beyond kXmlMaximumDepth. A text that is not well-formed passes:
// the document parser reports it in its usual words.
bool withinDepthLimit(QXmlStreamReader& reader, QString* errorMessage, int* errorLine, int* errorColumn)
{
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > kXmlMaximumDepth) {
                if (errorMessage)
                    *errorMessage = xmlTooDeepMessage();
                if (errorLine)
                    *errorLine = int(reader.lineNumber());
                if (errorColumn)
                    *errorColumn = int(reader.columnNumber());
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return true;
}

// A quick look at the text that answers true only when no element can lie
// deeper than kXmlMaximumDepth: every tag opened and not closed counts, so
// the count is never below the stream reader's. Comments, CDATA sections and
// processing instructions are skipped; a document type declaration (its
// entities may hold elements) or a deeper count leaves the answer to the
// stream reader. Most files pass here and are tokenised only once, by the
// document parser.
template <typename Char>
bool certainlyWithinDepthLimit(const Char* text, qsizetype size)
{
    const auto startsWith = [&](qsizetype at, const char* literal) {
        for (qsizetype i = 0; literal[i]; ++i) {
            if (at + i >= size || text[at + i] != Char(literal[i]))
                return false;
        }
        return true;
    };
    const auto skipPast = [&](qsizetype from, const char* literal) {
        for (qsizetype at = from; at < size; ++at) {
            if (startsWith(at, literal))
                return at + qsizetype(std::strlen(literal));
        }
        return size;
    };
    int depth = 0;
    qsizetype at = 0;
    while (at < size) {
        if (text[at] != Char('<')) {
            ++at;
            continue;
        }
        if (startsWith(at, "<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (startsWith(at, "<![CDATA[")) {
            at = skipPast(at + 9, "]]>");
        } else if (startsWith(at, "<?")) {
            at = skipPast(at + 2, "?>");
        } else if (startsWith(at, "<!")) {
            return false;
        } else if (startsWith(at, "</")) {
            --depth;
            at += 2;
        } else {
            // A start tag: to its end, over quoted attribute values; "/>" closes it at once.
            Char quote = 0;
            Char previous = 0;
            for (++at; at < size; ++at) {
                const Char c = text[at];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == Char('"') || c == Char('\'')) {
                    quote = c;
                } else if (c == Char('>')) {
                    break;
                }
                previous = c;
            }
            if (previous != Char('/') && ++depth > kXmlMaximumDepth)
                return false;
        }
    }
    return true;
}

bool certainlyWithinDepthLimit(const QByteArray& input)
{
    return certainlyWithinDepthLimit(input.constData(), input.size());
}

bool certainlyWithinDepthLimit(const QString& input)
{
    return certainlyWithinDepthLimit(reinterpret_cast<const char16_t*>(input.constData()), input.size());
}

void setPosition(int* errorLine, int* errorColumn)
{
    if (errorLine)
        *errorLine = 0;
    if (errorColumn)
        *errorColumn = 0;
}

// The limits checked on bytes or on text (counted in UTF-16 units: a text
// of more units than the limit is larger in bytes too), then the document
// parsed from the same input.
template <typename Input>
bool parseWithinLimits(QDomDocument& document, const Input& input, QString* errorMessage, int* errorLine,
                       int* errorColumn)
{
    if (input.size() > kXmlMaximumFileSize) {
        if (errorMessage)
            *errorMessage = xmlTooLargeMessage();
        setPosition(errorLine, errorColumn);
        return false;
    }
    if (!certainlyWithinDepthLimit(input)) {
        QXmlStreamReader reader(input);
        if (!withinDepthLimit(reader, errorMessage, errorLine, errorColumn))
            return false;
    }
    return document.setContent(input, errorMessage, errorLine, errorColumn);
}

// Whether the parser, given the bytes themselves, decodes them as UTF-8
// just as the file's text would be: the file starts with its first tag (no
// byte order mark, nothing before it) and its declaration, if any, names
// UTF-8 or no encoding.
bool parserReadsAsUtf8(const QByteArray& bytes)
{
    if (!bytes.startsWith('<'))
        return false;
    if (!bytes.startsWith("<?xml"))
        return true;
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return false;
    const QByteArray declaration = bytes.left(end);
    const qsizetype name = declaration.indexOf("encoding");
    if (name < 0)
        return true;
    // encoding = "value" or 'value', with blanks around the sign.
    qsizetype open = name + qsizetype(std::strlen("encoding"));
    const auto skipBlanks = [&] {
        while (open < declaration.size() && std::strchr(" \t\r\n", declaration.at(open)) && declaration.at(open))
            ++open;
    };
    skipBlanks();
    if (open >= declaration.size() || declaration.at(open) != '=')
        return false;
    ++open;
    skipBlanks();
    if (open >= declaration.size() || (declaration.at(open) != '"' && declaration.at(open) != '\''))
        return false;
    const qsizetype close = declaration.indexOf(declaration.at(open), open + 1);
    return close > open && declaration.mid(open + 1, close - open - 1).compare("UTF-8", Qt::CaseInsensitive) == 0;
}

// Parses the file's bytes into the target (a DOM document or a read tree)
// with its parse(input, message, line, column).
template <typename Parse>
bool parseUtf8(const Parse& parse, QFile& file, const QString& path, QString* errorMessage, int* errorLine,
               int* errorColumn)
{
    bool ok = false;
    bool tooLarge = false;
    const QByteArray bytes = readWithinLimit(file, &tooLarge);
    file.close();
    if (tooLarge) {
        *errorMessage = xmlTooLargeMessage();
        setPosition(errorLine, errorColumn);
    } else {
        // The bytes go to the parser as they are where it reads them as
        // UTF-8 anyway: no text copy of the file and no conversion back.
        // Bytes that are not UTF-8 it refuses, where the text gives them
        // replacement characters: a refused file is read again as text.
        ok = parserReadsAsUtf8(bytes) && parse(bytes, errorMessage, errorLine, errorColumn);
        if (!ok)
            ok = parse(QString::fromUtf8(bytes), errorMessage, errorLine, errorColumn);
    }
    if (ok)
        return true;
    qWarning().noquote() << QStringLiteral("Error parsing %1, line %2, column %3: %4")
                                .arg(path)
                                .arg(*errorLine)
                                .arg(*errorColumn)
                                .arg(*errorMessage);
    return false;
}

bool parseUtf8(QDomDocument& doc, QFile& file, const QString& path, QString* errorMessage, int* errorLine,
               int* errorColumn)
{
    return parseUtf8([&doc](const auto& input, QString* message, int* line,
                            int* column) { return setXmlContentWithinLimits(doc, input, message, line, column); },
                     file, path, errorMessage, errorLine, errorColumn);
}

// readXmlFile and readXmlRootElement.
bool readIntoTree(const QFileInfo& info, ETXMLReadTree& tree, bool rootOnly)
{
    const QString path = info.absoluteFilePath();
    QFile file(path);
    if (!openForReading(file, path)) {
        qWarning().noquote() << QStringLiteral("Fehler: ") + QString::number(file.error());
        tree = ETXMLReadTree();
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    return parseUtf8(
        [&tree, rootOnly](const auto& input, QString* errorMessage, int* errorLine, int* errorColumn) {
            return rootOnly ? tree.setRootContent(input, errorMessage, errorLine, errorColumn)
                            : tree.setContent(input, errorMessage, errorLine, errorColumn);
        },
        file, path, &message, &line, &column);
}

} // namespace

QDomElement readXmlFile(const QFileInfo& info, bool* parsed)
{
    if (parsed)
        *parsed = false;
    const QString path = info.absoluteFilePath();
    QFile file(path);
    if (!openForReading(file, path)) {
        qWarning().noquote() << QStringLiteral("Fehler: ") + QString::number(file.error());
        return QDomElement();
    }
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    const bool ok = parseUtf8(doc, file, path, &message, &line, &column);
    if (parsed)
        *parsed = ok;
    return doc.documentElement();
}

bool readXmlFile(const QFileInfo& info, ETXMLReadTree& tree)
{
    return readIntoTree(info, tree, false);
}

bool readXmlRootElement(const QFileInfo& info, ETXMLReadTree& tree)
{
    return readIntoTree(info, tree, true);
}

QDomDocument readXmlDocument(const QFileInfo& info)
{
    const QString path = info.absoluteFilePath();
    QFile file(path);
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    bool notRegular = false;
    if (!openForReading(file, path, &notRegular)) {
        // A path that names a FIFO, a device or a folder is told like a
        // damaged file; a missing file is the caller's to judge.
        if (!notRegular)
            return QDomDocument();
        message = notRegularMessage();
    }
    if (notRegular || !parseUtf8(doc, file, path, &message, &line, &column)) {
        XmlParseErrorHandler handler;
        {
            std::scoped_lock lock(g_handlerMutex);
            handler = g_parseErrorHandler;
        }
        if (handler)
            handler(path, line, column, message);
    }
    return doc;
}

QByteArray scrambleXmlBytes(const QByteArray& plain)
{
    QByteArray out = plain;
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ kScrambleKey[i % 9]);
    return out;
}

QDomElement readScrambledXmlFile(const QFileInfo& info, QString* errorMessage, int* errorLine, int* errorColumn)
{
    setPosition(errorLine, errorColumn);
    const auto fail = [errorMessage](const QString& reason) {
        if (errorMessage)
            *errorMessage = reason;
        return QDomElement();
    };
    const QString path = info.absoluteFilePath();
    QFile file(path);
    bool notRegular = false;
    if (!openForReading(file, path, &notRegular))
        return fail(notRegular ? notRegularMessage() : QStringLiteral("file cannot be opened"));
    bool tooLarge = false;
    const QByteArray bytes = readWithinLimit(file, &tooLarge);
    file.close();
    if (tooLarge)
        return fail(xmlTooLargeMessage());
    if (bytes.size() <= 4)
        return fail(QStringLiteral("file too short"));
    const qsizetype start = bytes.indexOf('k');
    if (start < 0)
        return fail(QStringLiteral("start of the scrambled text missing"));
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!setXmlContentWithinLimits(doc, scrambleXmlBytes(bytes.mid(start)), &message, &line, &column)) {
        if (errorLine)
            *errorLine = line;
        if (errorColumn)
            *errorColumn = column;
        return fail(message);
    }
    return doc.documentElement();
}

void readIntChild(bool overwrite, int& variable, const QString& childName, const QDomNode& parent)
{
    if (!overwrite && variable != 0)
        return;
    variable = parent.firstChildElement(childName).text().toInt(nullptr, 10);
}

void readTextChild(bool overwrite, QString& variable, const QString& childName, const QDomNode& parent)
{
    if (!overwrite && !variable.isEmpty())
        return;
    variable = parent.firstChildElement(childName).text();
}

QString xmlTooLargeMessage()
{
    return QStringLiteral("file larger than %1 bytes").arg(kXmlMaximumFileSize);
}

QString xmlTooDeepMessage()
{
    return QStringLiteral("elements nested deeper than %1 levels").arg(kXmlMaximumDepth);
}

void setXmlParseErrorHandler(XmlParseErrorHandler handler)
{
    std::scoped_lock lock(g_handlerMutex);
    g_parseErrorHandler = std::move(handler);
}

bool setXmlContentWithinLimits(QDomDocument& document, const QByteArray& data, QString* errorMessage,
                               int* errorLine, int* errorColumn)
{
    return parseWithinLimits(document, data, errorMessage, errorLine, errorColumn);
}

bool setXmlContentWithinLimits(QDomDocument& document, const QString& text, QString* errorMessage, int* errorLine,
                               int* errorColumn)
{
    return parseWithinLimits(document, text, errorMessage, errorLine, errorColumn);
}
