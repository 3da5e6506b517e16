/*
 * Decodes the order description from the reply, saves it and reads the order key from the same
 * bytes. handleResult works in a fixed order: the file is committed first, and the key and the
 * session's order number are set only afterwards. A caller can therefore take a filled key as a
 * sign that order.txt was written.
 */
#include "ETNetworkingActionSendCDOrderDeclaration.h"

#include "ETLabSession.h"

#include <QDebug>
#include <QSaveFile>

ETNetworkingActionSendCDOrderDeclaration::ETNetworkingActionSendCDOrderDeclaration(const QDir& orderDir,
                                                                                   int keyAccount,
                                                                                   const QString& requestName,
                                                                                   const QString& document,
                                                                                   const QString& progressText)
    : ETNetworkingAction(keyAccount, requestName, document, progressText)
    , m_orderDir(orderDir)
{
}

QString ETNetworkingActionSendCDOrderDeclaration::valueOf(const QString& text, const QString& key)
{
    if (key.isEmpty())
        return QString();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // With the key "ORDERID" the line "ORDERID=4711" is cut at position 8 and gives "4711";
        // simplified also drops a carriage return at the line's end.
        if (line.startsWith(key))
            return line.mid(key.size() + 1).simplified();
    }
    return QString();
}

void ETNetworkingActionSendCDOrderDeclaration::handleResult(ETNetworkingResult& result)
{
    const QByteArray bytes =
        QByteArray::fromBase64(textElement(result.content(), QStringLiteral("ordertxt")).toLatin1());
    QSaveFile file(m_orderDir.filePath(QStringLiteral("order.txt")));
    // QSaveFile writes to a temporary file, so a failure in any of the three steps leaves an
    // existing order.txt as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning().noquote() << QStringLiteral("ETNetworkingActionSendCDOrderDeclaration: order.txt not written in %1")
                                    .arg(m_orderDir.absolutePath());
        return;
    }
    // Set after the commit, when the file exists under its final name.
    QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                               | QFile::ReadGroup | QFile::ReadOther);
    const QString text = QString::fromUtf8(bytes);
    // A value of "AB123" leaves "123"; one of two characters or fewer leaves nothing and ends in
    // the return below.
    const QString customer = valueOf(text, QStringLiteral("CUSTOMERID")).mid(2);
    const QString order = valueOf(text, QStringLiteral("ORDERID"));
    // Without either number the key names no order: the generator sees a
    // failure instead of a key that ends or starts with "_".
    if (customer.isEmpty() || order.isEmpty())
        return;
    m_orderKey = customer + QLatin1Char('_') + order;
    labSession().setOrderID(keyAccount(), order);
}
