#include "ETImageDiskHandlingPool.h"

#include "ETPlatformIndependent.h"

#include <QFile>

ETImageDiskHandlingPool* ETImageDiskHandlingPool::instance()
{
    static ETImageDiskHandlingPool* pool = new ETImageDiskHandlingPool();
    return pool;
}

ETImageDiskHandlingPool::ETImageDiskHandlingPool() = default;

ETImageDiskHandlingPool::~ETImageDiskHandlingPool() = default;

QFileInfo ETImageDiskHandlingPool::fileInfo(int number, const QString& extension)
{
    const QDir folder = ETPlatformIndependent::instance()->tempDir();
    return QFileInfo(folder, numberName(number) + QLatin1Char('.') + extension);
}

QString ETImageDiskHandlingPool::jpegName(int number)
{
    return numberName(number) + QStringLiteral(".jpg");
}

int ETImageDiskHandlingPool::nextNumber()
{
    return m_itemNumber.fetch_add(1) + 1;
}

QString ETImageDiskHandlingPool::numberName(int number)
{
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

QString ETImageDiskHandlingPool::fileName(int number, const QString& extension)
{
    return QStringLiteral("%1.%2").arg(number).arg(extension);
}

QFileInfo ETImageDiskHandlingPool::newFileIn(const QDir& dir, const QString& extension)
{
    for (;;) {
        const int number = m_fileNumber.fetch_add(1) + 1;
        const QFileInfo file(dir, fileName(number, extension));
        if (!QFileInfo::exists(file.absoluteFilePath()) && !file.isSymLink())
            return file;
    }
}

QFileInfo ETImageDiskHandlingPool::createNewFileIn(const QDir& dir, const QString& extension)
{
    if (!QFileInfo(dir.absolutePath()).isDir())
        return QFileInfo();
    // A bounded number of races lost to other writers of the folder.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QFileInfo file = newFileIn(dir, extension);
        QFile reserved(file.absoluteFilePath());
        if (reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            reserved.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            reserved.close();
            return QFileInfo(file.absoluteFilePath());
        }
        // Only a name that another writer took in the meantime is worth
        // another attempt; any other failure would repeat.
        if (!QFileInfo::exists(file.absoluteFilePath()))
            break;
    }
    qWarning("ETImageDiskHandlingPool::createNewFileIn: keine neue Datei in %s", qPrintable(dir.absolutePath()));
    return QFileInfo();
}
