#include "ETNetworkingResult.h"

#include "ETPlatformIndependent.h"

#include <QDebug>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>

namespace {

// The code the lab reports when it is a protocol failure to read.
constexpr int kNetworkingResultProtocolError = 3899;
constexpr int kNetworkingResultCannotWriteList = 2000;
constexpr int kNetworkingResultNeverFilled = 7777;

} // namespace

ETNetworkingResult::ETNetworkingResult()
    : m_error(kNetworkingResultNeverFilled)
{
}

ETNetworkingResult::ETNetworkingResult(const QDomDocument& document)
    : m_document(document)
    , m_error(0)
{
    if (m_document.firstChild().isNull())
        return;
    const QDomElement code = root().firstChildElement(QStringLiteral("head")).firstChildElement(QStringLiteral("errorcode"));
    bool ok = false;
    const int value = code.text().trimmed().toInt(&ok, 10);
    if (ok)
        m_error = ETNetworkingError(value);
}

ETNetworkingResult::ETNetworkingResult(int code)
    : m_error(code)
{
    if (code == 0)
        m_document = QDomDocument(QStringLiteral("bla"));
}

QDomElement ETNetworkingResult::root() const
{
    // The one top-level element: a DOCTYPE, comments or processing
    // instructions around it are passed over.
    return m_document.documentElement();
}

bool ETNetworkingResult::hasError() const
{
    return m_document.isNull() || m_error.isError();
}

void ETNetworkingResult::setErrorCode(int code)
{
    m_error.raise(code, QString());
}

QDomNode ETNetworkingResult::content() const
{
    return root().firstChildElement(QStringLiteral("content"));
}

QString ETNetworkingResult::serverTimestamp() const
{
    return root().attribute(QStringLiteral("server_timestamp"));
}

void ETNetworkingResult::stampContent()
{
    const QString stamp = serverTimestamp();
    if (stamp.isEmpty())
        return;
    QDomElement element = content().toElement();
    if (!element.isNull())
        element.setAttribute(QStringLiteral("timestamp"), stamp);
}

void ETNetworkingResult::writeXMLResource(const QDomNode& node, const QFileInfo& target)
{
    const QString path = ETPlatformIndependent::instance()->resourcePath(target.fileName(), true);
    QSaveFile file(path);
    bool written = !target.fileName().isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (written) {
        QTextStream stream(&file);
        stream.setEncoding(QStringConverter::Utf8);
        stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << Qt::endl;
        node.save(stream, 1);
        stream.flush();
        written = stream.status() == QTextStream::Ok && file.commit();
    }
    if (!written) {
        qWarning().noquote() << QStringLiteral("ETNetworkingResult::writeXMLResource: could not write to file %1")
                                    .arg(target.absoluteFilePath());
        m_error.raise(kNetworkingResultCannotWriteList, QString());
        return;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                    | QFile::ReadGroup | QFile::ReadOther);
}

void ETNetworkingResult::writeContent(const QFileInfo& target)
{
    if (hasError())
        return;
    const QDomNode node = content();
    if (node.isNull()) {
        m_error.raise(kNetworkingResultProtocolError, QString());
        return;
    }
    writeXMLResource(node, target);
}

void ETNetworkingResult::writeContent(const QFileInfo& target, const QString& childName)
{
    if (hasError())
        return;
    const QDomElement child = content().firstChildElement(childName);
    if (!child.isNull())
        writeXMLResource(child, target);
}
