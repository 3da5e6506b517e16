#include "ETXMLFileReaders.h"

#include <QFile>

#include <mutex>

namespace {

// Byte key of the legacy scrambled XML files: a file-format constant, not a
// secret. The first byte turns the marker 'k' into the '<' the XML starts with.
const unsigned char kScrambleKey[9] = {0x57, 0x31, 0xC7, 0x0E, 0x93, 0x6B, 0xE4, 0x28, 0xB5};

std::mutex g_handlerMutex;
XmlParseErrorHandler g_parseErrorHandler;

bool openForReading(QFile& file, const QString& path)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    qWarning().noquote() << QStringLiteral("Achtung: konnte Datei %1 nicht öffnen").arg(path);
    return false;
}

bool parseUtf8(QDomDocument& doc, QFile& file, const QString& path, QString* errorMessage, int* errorLine,
               int* errorColumn)
{
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    if (doc.setContent(text, errorMessage, errorLine, errorColumn))
        return true;
    qWarning().noquote() << QStringLiteral("Error parsing %1, line %2, column %3: %4")
                                .arg(path)
                                .arg(*errorLine)
                                .arg(*errorColumn)
                                .arg(*errorMessage);
    return false;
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

QDomDocument readXmlDocument(const QFileInfo& info)
{
    const QString path = info.absoluteFilePath();
    QFile file(path);
    if (!openForReading(file, path))
        return QDomDocument();
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!parseUtf8(doc, file, path, &message, &line, &column)) {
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

QDomElement readScrambledXmlFile(const QFileInfo& info)
{
    const QString path = info.absoluteFilePath();
    QFile file(path);
    if (!openForReading(file, path))
        return QDomElement();
    if (file.size() <= 4) {
        file.close();
        return QDomElement();
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const qsizetype start = bytes.indexOf('k');
    const QByteArray kept = start < 0 ? QByteArray() : bytes.mid(start);
    QDomDocument doc;
    if (!doc.setContent(scrambleXmlBytes(kept)))
        return QDomElement();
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

void setXmlParseErrorHandler(XmlParseErrorHandler handler)
{
    std::scoped_lock lock(g_handlerMutex);
    g_parseErrorHandler = std::move(handler);
}
