/*
 * Names program-made pictures and supplies the folders they go into, behind an implementation that
 * can be swapped. Callers go through instance(), which yields the installed object or a fallback
 * that answers questions about the order folder with empty values. Plain names are formed from a
 * number alone, while the functions for new files also look at the disk and draw on a process-wide
 * counter, so the numbers run on from folder to folder and leave gaps in each.
 */
#include "ETImageDiskHandling.h"

#include "ETInstalledService.h"
#include "ETPlatformIndependent.h"

#include <QFile>

#include <atomic>

namespace {

std::atomic<int> g_diskHandlingItemNumber {0};
std::atomic<int> g_diskHandlingFileNumber {0};

// Names and numbers without an order folder: what the document needs when
// no order processing is installed.
class ETNoOrderFolder : public ETImageDiskHandling
{
public:
    QFileInfo uniqueFileInfo(const QFileInfo&) override { return QFileInfo(); }
    QFileInfo uniqueFileInfo(const QString&) override { return QFileInfo(); }
    QDir orderFolder() override { return QDir(); }
    void resetDirectory() override {}
    void setDirectory(const QDir&) override {}
};

using ETInstalledDiskHandling = ETInstalledService<ETImageDiskHandling, ETNoOrderFolder>;

// Makes sure that path is a real folder which only its owner can use. A symbolic link is refused
// before and after mkpath, and the second look takes a new QFileInfo because the first one may
// answer from its cache. The permissions are set on every successful pass, so a folder that
// existed with wider ones is narrowed too.
bool diskHandlingPrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return false;
    if (!info.exists() && !QDir().mkpath(path))
        return false;
    const QFileInfo made(path);
    if (!made.isDir() || made.isSymLink())
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

ETImageDiskHandling::~ETImageDiskHandling() = default;

ETImageDiskHandling* ETImageDiskHandling::instance()
{
    return ETInstalledDiskHandling::instance();
}

void ETImageDiskHandling::install(ETImageDiskHandling* handling)
{
    ETInstalledDiskHandling::install(handling);
}

QFileInfo ETImageDiskHandling::fileInfo(int number, const QString& extension)
{
    return QFileInfo(pictureFolder(), numberName(number) + QLatin1Char('.') + extension);
}

QString ETImageDiskHandling::jpegName(int number)
{
    return numberName(number) + QStringLiteral(".jpg");
}

int ETImageDiskHandling::nextNumber()
{
    return g_diskHandlingItemNumber.fetch_add(1) + 1;
}

QString ETImageDiskHandling::numberName(int number)
{
    // Width 8, base 10, filled with zeros: 123 gives "00000123", while 123456789 keeps its nine
    // digits.
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

QString ETImageDiskHandling::fileName(int number, const QString& extension)
{
    return QStringLiteral("%1.%2").arg(number).arg(extension);
}

QString ETImageDiskHandling::imageFolder() const
{
    return ETPlatformIndependent::instance()->tempDir().absoluteFilePath(QStringLiteral("orderimages"));
}

QString ETImageDiskHandling::thumbnailFolder() const
{
    return ETPlatformIndependent::instance()->tempDir().absoluteFilePath(QStringLiteral("orderthumbnails"));
}

QDir ETImageDiskHandling::pictureFolder()
{
    return QDir(imageFolder());
}

QDir ETImageDiskHandling::cartFolder()
{
    const QString path = ETPlatformIndependent::instance()->userDataDir().absoluteFilePath(QStringLiteral("shopcart"));
    // A failure is only logged; the caller gets the path in either case.
    if (!diskHandlingPrivateFolder(path))
        qWarning("ETImageDiskHandling::cartFolder: der Ordner %s kann nicht angelegt werden", qPrintable(path));
    return QDir(path);
}

QFileInfo ETImageDiskHandling::newFileIn(const QDir& dir, const QString& extension)
{
    for (;;) {
        // A number is used up even when its name is taken: with the counter at 4 and "5.jpg"
        // present, the call returns "6.jpg" and leaves the counter at 6.
        const int number = g_diskHandlingFileNumber.fetch_add(1) + 1;
        const QFileInfo file(dir, fileName(number, extension));
        // exists() follows links and is false for one whose target is gone, so links are asked
        // about separately.
        if (!QFileInfo::exists(file.absoluteFilePath()) && !file.isSymLink())
            return file;
    }
}

QFileInfo ETImageDiskHandling::createNewFileIn(const QDir& dir, const QString& extension)
{
    if (!QFileInfo(dir.absolutePath()).isDir())
        return QFileInfo();
    // A bounded number of races lost to other writers of the folder.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QFileInfo file = newFileIn(dir, extension);
        QFile reserved(file.absoluteFilePath());
        // NewOnly lets the open fail when the file exists, which closes the gap between the look
        // in newFileIn and the creation here.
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
