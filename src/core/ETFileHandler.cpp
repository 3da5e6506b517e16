#include "ETFileHandler.h"

#include "ETImageLoader.h"
#include "ETImageLoaderQt.h"
#include "ETMath.h"
#include "ETResolvedPath.h"
#include "ETUniqueFileName.h"
#include "ETWriteFailures.h"
#include "ETLogInfo.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stored form of SVG cliparts (".clp"): a filler character, then the
// hexadecimal bytes with letters that are no hexadecimal digit sprinkled
// into the first part. File-format obfuscation only, no secret.
struct ClipartFormat
{
    static constexpr char Filler = 'a';
    static constexpr int FirstInsertion = 10;
    static constexpr int MaximumDistance = 20; // distances 0 to 19
    static constexpr int KeptTail = 30;
    static constexpr int InsertionLimit = 5120;
    static constexpr char FirstLetter = 'g';
    static constexpr char LastLetter = 'z';
};

constexpr qint64 CopyChunkSize = 1 << 20;

// Files the program writes are never writable by group or others.
void dropForeignWritePermissions(const QString& path)
{
    const QFile::Permissions permissions = QFile::permissions(path);
    const QFile::Permissions foreignWrite = QFile::WriteGroup | QFile::WriteOther;
    if (permissions & foreignWrite)
        QFile::setPermissions(path, permissions & ~foreignWrite);
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool sameFile(const QFileInfo& a, const QFileInfo& b)
{
    if (a.absoluteFilePath() == b.absoluteFilePath())
        return true;
    const QString canonicalA = a.canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == b.canonicalFilePath();
}

// The names of the regular files of the folder that match the filters;
// links to files are left out (with a debug line when report is set): a
// copied tree never takes in files from outside it.
QStringList regularFiles(const QDir& folder, const QStringList& nameFilters, bool report)
{
    QStringList names;
    const QFileInfoList files = folder.entryInfoList(nameFilters, QDir::Files);
    for (const QFileInfo& file : files) {
        if (file.isSymLink()) {
            if (report) {
                qCDebug(zelkLog).noquote() << QStringLiteral("ETFileHandler::copyDirectory skips the symbolic link %1")
                                                  .arg(file.absoluteFilePath());
            }
            continue;
        }
        names.append(file.fileName());
    }
    return names;
}

// Lets the owner change the entries of a folder of the tree being removed.
// folder is an open descriptor of a real directory (opened without
// following links), so no mode is ever changed through a symbolic link.
bool makeFolderChangeable(int folder)
{
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    const mode_t wanted = info.st_mode | S_IRWXU;
    return wanted == info.st_mode || ::fchmod(folder, wanted & 07777) == 0;
}

bool removeEntryAt(int parent, const char* name, bool parentInTree);

// Removes everything inside the open folder; answers whether all went.
bool removeFolderContents(int folder)
{
    // fdopendir takes over its own descriptor.
    const int listing = ::dup(folder);
    if (listing < 0)
        return false;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return false;
    }
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    bool removed = true;
    for (const QByteArray& name : names)
        removed = removeEntryAt(folder, name.constData(), true) && removed;
    return removed;
}

// Removes one entry of an open folder: a symbolic link or any other
// non-folder is unlinked as it is, a real folder is emptied and removed.
// parentInTree: the folder belongs to the tree being removed (the folder
// that holds the tree itself is never changed).
bool removeEntryAt(int parent, const char* name, bool parentInTree)
{
    struct stat info {};
    if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    const int flags = S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0;
    if (S_ISDIR(info.st_mode)) {
        int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0 && errno == EACCES) {
            // A folder without read permission: the owner may open it up;
            // fchmodat without following never touches a link.
            if (::fchmodat(parent, name, (info.st_mode | S_IRWXU) & 07777, AT_SYMLINK_NOFOLLOW) == 0)
                folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (folder < 0)
            return false;
        const bool emptied = removeFolderContents(folder);
        ::close(folder);
        if (!emptied)
            return false;
    }
    if (::unlinkat(parent, name, flags) == 0)
        return true;
    if (parentInTree && (errno == EACCES || errno == EPERM) && makeFolderChangeable(parent))
        return ::unlinkat(parent, name, flags) == 0;
    return false;
}

// Whether every pixel of a 32-bit picture is black, whatever its alpha.
bool fileHandlerAllBlack(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        quint32 colour = 0;
        for (int x = 0; x < width; ++x)
            colour |= line[x];
        if (colour & 0x00FFFFFFu)
            return false;
    }
    return true;
}

// A picture that the toolkit's JPEG writer writes byte for byte as it
// writes the picture converted to 8-bit indexed colour, made without that
// conversion; null where there is no such shortcut. The order's masks and
// shadows are the pictures that come here: the toolkit builds a palette
// for them through a hash table or dithers them into a colour cube, most of
// the time their saving takes.
// - Grey pixels: the palette is grey, and the writer writes its grey values
//   as a one-channel JPEG, as it writes the grey picture itself.
// - A 32-bit picture with alpha whose pixels are all black (a shadow): such
//   a picture always goes through the colour cube, and black, transparent or
//   not, stays black there; the writer writes it in three channels, as it
//   writes black 32-bit RGB. The same pixels, read as such, without a copy.
QImage fileHandlerIndexedEquivalent(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        return image;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        if (!fileHandlerAllBlack(image))
            return QImage();
        QImage black(image.constBits(), image.width(), image.height(), image.bytesPerLine(), QImage::Format_RGB32);
        // What the conversion keeps and the writer writes besides the pixels.
        black.setDotsPerMeterX(image.dotsPerMeterX());
        black.setDotsPerMeterY(image.dotsPerMeterY());
        black.setOffset(image.offset());
        for (const QString& key : image.textKeys())
            black.setText(key, image.text(key));
        black.setColorSpace(image.colorSpace());
        return black;
    }
    default:
        return QImage();
    }
}

} // namespace

ETFileHandler::~ETFileHandler() = default;

bool ETFileHandler::mkpath(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkpath(path);
}

QString ETFileHandler::absoluteFilePath(const QDir& folder, const QString& name)
{
    const QString base = QDir::cleanPath(folder.absolutePath());
    const QString path = QDir::cleanPath(folder.absoluteFilePath(name));
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    bool inside = path.startsWith(prefix) && path.length() > prefix.length();
    if (inside) {
        // Symbolic links on the way must not lead out of the folder either.
        const QString resolvedBase = ETResolvedPath::of(base);
        const QString resolved = ETResolvedPath::of(path);
        inside = !resolvedBase.isEmpty() && !resolved.isEmpty() && ETResolvedPath::isBelow(resolved, resolvedBase);
    }
    if (!inside) {
        qWarning().noquote() << QStringLiteral("ETFileHandler::absoluteFilePath(%1, %2) names no file inside the folder")
                                    .arg(base, name);
        return QString();
    }
    return path;
}

QFileInfo ETFileHandler::uniqueFileInfo(const QFileInfo& file)
{
    return ETUniqueFileName::instance()->uniqueFileInfo(file);
}

QByteArray ETFileHandler::readFile(const QFileInfo& file)
{
    QFile in(file.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    return in.readAll();
}

ETFileHandler::PrivateRead ETFileHandler::readPrivateFile(const QString& path, qint64 maxBytes, QByteArray* content,
                                                          QString* why)
{
    content->clear();
    const int opened = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0) {
        const int error = errno;
        if (error == ENOENT)
            return PrivateRead::Absent;
        *why = error == ELOOP ? QStringLiteral("%1 ist ein symbolischer Link").arg(path)
                              : QStringLiteral("%1 kann nicht geöffnet werden: %2")
                                    .arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return PrivateRead::Refused;
    }
    const auto closeOpened = qScopeGuard([opened] { ::close(opened); });
    struct stat info {};
    if (::fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        *why = QStringLiteral("%1 ist keine gewöhnliche Datei").arg(path);
        return PrivateRead::Refused;
    }
    const QString tooLarge = QStringLiteral("%1 ist größer als %2 Bytes").arg(path).arg(maxBytes);
    if (info.st_size > maxBytes) {
        *why = tooLarge;
        return PrivateRead::Refused;
    }
    // What the file holds now, up to one byte beyond the bound, whatever
    // size it reported.
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 wanted = std::min<qint64>(qint64(sizeof buffer), maxBytes + 1 - bytes.size());
        const ssize_t got = ::read(opened, buffer, size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *why = QStringLiteral("%1 kann nicht gelesen werden: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return PrivateRead::Refused;
        }
        if (got == 0)
            break;
        bytes.append(buffer, qsizetype(got));
        if (bytes.size() > maxBytes) {
            *why = tooLarge;
            return PrivateRead::Refused;
        }
    }
    *content = bytes;
    return PrivateRead::Read;
}

bool ETFileHandler::clearForWriting(const QString& path, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return true;
        *why = QStringLiteral("%1 kann nicht geprüft werden: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (S_ISREG(info.st_mode))
        return true;
    if (S_ISDIR(info.st_mode)) {
        *why = QStringLiteral("an Stelle von %1 steht ein Ordner").arg(path);
        return false;
    }
    if (::unlink(name.constData()) != 0) {
        *why = QStringLiteral("%1 (keine gewöhnliche Datei) kann nicht entfernt werden: %2")
                   .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    qWarning().noquote() << QStringLiteral("ETFileHandler: %1 war keine gewöhnliche Datei und wurde entfernt").arg(path);
    return true;
}

bool ETFileHandler::writeFile(const QFileInfo& file, const QByteArray& data)
{
    QSaveFile out(file.absoluteFilePath());
    // Unbuffered: a write the disk refuses (full, or beyond the file size
    // limit) fails here. Buffered, it failed only in commit(), which took
    // it for a success and left an empty file under the name.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (out.write(data) != data.size()) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    dropForeignWritePermissions(file.absoluteFilePath());
    return true;
}

void ETFileHandler::setReadOnly(const QFileInfo& file, bool readOnly)
{
    // The mode of the file itself, never of what a symbolic link names: the
    // file is opened without following a link and changed through that.
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    const mode_t write = S_IWUSR | S_IWGRP | S_IWOTH;
    const mode_t wanted = readOnly ? (info.st_mode & ~write) : (info.st_mode | S_IWUSR);
    if ((wanted & 07777) == (info.st_mode & 07777))
        return;
    const int opened = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened >= 0) {
        struct stat current {};
        if (::fstat(opened, &current) == 0 && current.st_dev == info.st_dev && current.st_ino == info.st_ino)
            (void)::fchmod(opened, wanted & 07777);
        ::close(opened);
    } else if (errno == EACCES) {
        // Not readable: changed by name (lstat said it is no link).
        (void)::chmod(path.constData(), wanted & 07777);
    }
}

void ETFileHandler::setReadOnly(const QDir& folder, bool readOnly)
{
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        setReadOnly(entry, readOnly);
}

void ETFileHandler::removeFiles(const QDir& folder)
{
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Writable | QDir::Hidden);
    for (const QFileInfo& file : files)
        QFile::remove(file.absoluteFilePath());
}

bool ETFileHandler::removeDirectory(const QString& path)
{
    const QString cleaned = QDir::cleanPath(path);
    const QFileInfo info(cleaned);
    if (info.isSymLink())
        return QFile::remove(cleaned);
    if (!info.isDir())
        return false;
    // The tree is walked without following links: a link is removed as a
    // link, and only the tree's own folders may get the owner's write
    // permission so that their entries can go.
    const QByteArray parent = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    const int parentFolder = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFolder < 0 || name.isEmpty() || name == "." || name == "..") {
        if (parentFolder >= 0)
            ::close(parentFolder);
        return false;
    }
    const bool removed = removeEntryAt(parentFolder, name.constData(), false);
    ::close(parentFolder);
    return removed;
}

bool ETFileHandler::copyFile(const QFileInfo& source, const QFileInfo& target)
{
    const QString sourcePath = source.absoluteFilePath();
    const QString targetPath = target.absoluteFilePath();
    if (sameFile(QFileInfo(sourcePath), QFileInfo(targetPath)))
        return true;

    const QString targetFolder = QFileInfo(targetPath).absolutePath();
    mkpath(targetFolder);
    const QFileInfo existing(targetPath);
    if (existing.exists() || existing.isSymLink()) {
        logInfo(QStringLiteral("ETFileHandler::copyFile löscht bereits vorhandene Datei %1 weil sie überschrieben "
                               "werden soll.")
                    .arg(targetPath));
    }

    bool copied = false;
    QFile in(sourcePath);
    if (QFileInfo(targetFolder).isDir() && in.open(QIODevice::ReadOnly)) {
        // The copy is written beside the target and renamed over it, so a
        // failed copy leaves the former target in place.
        // A short name of its own: the target's name may already use the
        // whole length a file name can have.
        QTemporaryFile out(targetFolder + QStringLiteral("/.zelk-copy-XXXXXX"));
        // The system's error of a write that failed, taken at once: the
        // save asks whether the disk was full.
        int writeError = 0;
        if (out.open()) {
            copied = true;
            while (copied && !in.atEnd()) {
                const QByteArray chunk = in.read(CopyChunkSize);
                copied = !chunk.isEmpty();
                if (copied && out.write(chunk) != chunk.size()) {
                    writeError = errno;
                    copied = false;
                }
            }
            copied = copied && in.error() == QFileDevice::NoError;
            if (copied && !out.flush()) {
                writeError = errno;
                copied = false;
            }
            if (copied) {
                out.setPermissions(in.permissions() & ~(QFile::WriteGroup | QFile::WriteOther));
                copied = std::rename(QFile::encodeName(out.fileName()).constData(),
                                     QFile::encodeName(targetPath).constData())
                    == 0;
                if (!copied)
                    writeError = errno;
            }
            if (copied)
                out.setAutoRemove(false);
        } else {
            writeError = errno;
        }
        if (!copied)
            ETWriteFailures::note(writeError);
    }
    if (copied) {
        logInfo(QStringLiteral("ETFileHandler::copyFile kopiert %1 >>> %2").arg(sourcePath, targetPath));
        return true;
    }
    qWarning().noquote() << QStringLiteral("ETFileHandler::copyFile %1 >>> %2 failed.").arg(sourcePath, targetPath);
    return false;
}

bool ETFileHandler::copyDirectory(const QString& source, const QString& target, const QStringList& nameFilters,
                                  QProgressDialog* progress)
{
    CopyProgress reporter;
    if (progress) {
        reporter.setMaximum = [progress](int maximum) { progress->setMaximum(maximum); };
        reporter.step = [progress] { progress->setValue(std::max(progress->value(), 0) + 1); };
        reporter.wasCanceled = [progress] {
            QCoreApplication::processEvents();
            return progress->wasCanceled();
        };
    }
    return copyDirectory(source, target, nameFilters, reporter);
}

bool ETFileHandler::copyDirectory(const QString& source, const QString& target, const QStringList& nameFilters,
                                  const CopyProgress& progress)
{
    const int count = countFiles(source, target, nameFilters);
    if (progress.setMaximum)
        progress.setMaximum(count);
    return copyFiles(source, target, nameFilters, progress);
}

int ETFileHandler::countFiles(const QString& source, const QString& target, const QStringList& nameFilters)
{
    const QDir folder(source);
    if (!folder.exists())
        return 0;
    mkpath(target);
    int count = regularFiles(folder, nameFilters, false).size();
    const QFileInfoList subFolders = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& sub : subFolders) {
        if (sub.fileName() == QLatin1String("CVS"))
            continue;
        count += countFiles(sub.absoluteFilePath(), target + QLatin1Char('/') + sub.fileName(), nameFilters);
    }
    return count;
}

bool ETFileHandler::copyFiles(const QString& source, const QString& target, const QStringList& nameFilters,
                              const CopyProgress& progress)
{
    const QDir folder(source);
    if (!folder.exists())
        return true;
    const QStringList files = regularFiles(folder, nameFilters, true);
    for (const QString& name : files) {
        // A file that fails does not stop the copy; copyFile reports it.
        copyFile(QFileInfo(folder.absoluteFilePath(name)), QFileInfo(target + QLatin1Char('/') + name));
        if (progress.step)
            progress.step();
        if (progress.wasCanceled && progress.wasCanceled())
            return false;
    }
    const QFileInfoList subFolders = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& sub : subFolders) {
        if (sub.fileName() == QLatin1String("CVS"))
            continue;
        if (!copyFiles(sub.absoluteFilePath(), target + QLatin1Char('/') + sub.fileName(), nameFilters, progress))
            return false;
    }
    return true;
}

bool ETFileHandler::saveImage(const QImage& image, const QFileInfo& file, ETMetaData* metaData, int quality,
                              bool viaToolkit)
{
    if (file.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return saveQImageAsPNG(image, file, metaData);
    return saveQImageAsJPEG(image, file, metaData, quality, viaToolkit);
}

bool ETFileHandler::saveQImageAsJPEG(const QImage& image, const QFileInfo& file, ETMetaData* metaData, int quality,
                                     bool viaToolkit)
{
    if (image.isNull())
        return false;
    const QString path = file.absoluteFilePath();
    const QString sizeText = QStringLiteral("size %1x%2 pixels saving as file=%3")
                                 .arg(image.width())
                                 .arg(image.height())
                                 .arg(path);
    logInfo(QStringLiteral("ETFileHandler::saveQImageAsJPEG ") + sizeText);

    if (viaToolkit) {
        // The shortcut's picture reads the caller's pixels: written before
        // this function returns.
        const QImage direct = fileHandlerIndexedEquivalent(image);
        return ETImageLoaderQt::writeImage(direct.isNull() ? image.convertToFormat(QImage::Format_Indexed8) : direct,
                                           path, quality, ETImageLoader::SaveJPG);
    }

    const QString suffix = file.suffix().toLower();
    const bool jpeg2000 = suffix == QLatin1String("j2k") || suffix == QLatin1String("jp2");
    const QString formatText = jpeg2000 ? QStringLiteral("j2k") : QStringLiteral("jpg");
    ETImageLoader* loader = ETImageLoader::loaderForSuffix(formatText);
    if (!loader) {
        qWarning().noquote() << QStringLiteral("ETFileHandler::saveQImageAsJPEG pixels could not find a suitable "
                                               "ETImageLoader for saveformat %1")
                                    .arg(formatText);
        return false;
    }
    // With the record's EXIF block when one is given.
    bool saved = loader->saveWithMetaData(image, file, quality,
                                          ETImageLoader::saveFormatFromText(formatText, ETImageLoader::SaveJPG), metaData);
    if (saved && QFileInfo(path).size() == 0) {
        qWarning().noquote() << QStringLiteral("ETFileHandler::saveQImageAsJPEG saved file has zero size") << path;
        saved = false;
    }
    if (!saved)
        qWarning().noquote() << QStringLiteral("ETFileHandler::saveQImageAsJPEG ") + sizeText + QStringLiteral(" failed");
    return saved;
}

bool ETFileHandler::saveQImageAsPNG(const QImage& image, const QFileInfo& file, ETMetaData* metaData)
{
    if (image.isNull())
        return false;
    const QString path = file.absoluteFilePath();
    const QString sizeText = QStringLiteral("size %1x%2 pixels saving as file=%3")
                                 .arg(image.width())
                                 .arg(image.height())
                                 .arg(path);
    logInfo(QStringLiteral("ETFileHandler::saveQImageAsPNG ") + sizeText);

    ETImageLoader* loader = ETImageLoader::loaderForSuffix(QStringLiteral("png"));
    if (!loader) {
        qWarning("ETFileHandler::saveQImageAsPNG pixels could not find a suitable ETImageLoader for saveformat png");
        return false;
    }
    Q_UNUSED(metaData);
    const bool saved = loader->save(image, file, 1, ETImageLoader::SavePNG);
    if (!saved)
        qWarning().noquote() << QStringLiteral("ETFileHandler::saveQImageAsPNG ") + sizeText + QStringLiteral(" failed");
    return saved;
}

QDir ETFileHandler::containingDir(const QDir& folder, const QList<QDir>& roots, bool* found)
{
    const QString path = folder.absolutePath();
    for (const QDir& root : roots) {
        if (path.startsWith(root.absolutePath())) {
            if (found)
                *found = true;
            return root;
        }
    }
    if (found)
        *found = false;
    return folder;
}

QFileInfo ETFileHandler::scrambledFileInfo(const QFileInfo& svgFile)
{
    QString name = svgFile.fileName();
    name.replace(QStringLiteral(".svg"), QStringLiteral(".clp"));
    name.replace(QStringLiteral("Fotolia"), QStringLiteral("art"));
    return QFileInfo(svgFile.absolutePath() + QLatin1Char('/') + name);
}

QByteArray ETFileHandler::scramble(const QByteArray& plain)
{
    QByteArray text;
    text.reserve(1 + plain.size() * 2);
    text.append(ClipartFormat::Filler);
    text.append(plain.toHex());
    // Letters go only into the first part; split it off so that inserting
    // does not move the whole text every time.
    const qsizetype headLength = std::min<qsizetype>(text.size(), ClipartFormat::InsertionLimit);
    QByteArray head = text.left(headLength);
    const QByteArray tail = text.mid(headLength);
    qsizetype point = ClipartFormat::FirstInsertion;
    while (point < head.size() + tail.size() - ClipartFormat::KeptTail && point < ClipartFormat::InsertionLimit) {
        head.insert(point, char(ETMath::random(ClipartFormat::FirstLetter, ClipartFormat::LastLetter)));
        point += QRandomGenerator::global()->bounded(ClipartFormat::MaximumDistance);
    }
    return head + tail;
}

QByteArray ETFileHandler::unscramble(const QByteArray& scrambled)
{
    QByteArray digits;
    digits.reserve(scrambled.size());
    for (qsizetype i = 1; i < scrambled.size(); ++i) {
        if (isHexDigit(scrambled.at(i)))
            digits.append(scrambled.at(i));
    }
    return QByteArray::fromHex(digits);
}

QByteArray ETFileHandler::loadScrambledClipart(const QFileInfo& svgFile)
{
    const QFileInfo scrambledFile = scrambledFileInfo(svgFile);
    // A name without ".svg" has no scrambled form of its own: converting it
    // would overwrite and then delete the only copy.
    if (scrambledFile.absoluteFilePath() == svgFile.absoluteFilePath())
        return readFile(svgFile);
    if (scrambledFile.exists())
        return unscramble(readFile(scrambledFile));

    QFile svg(svgFile.absoluteFilePath());
    if (!svg.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray plain = svg.readAll();
    if (svg.error() != QFileDevice::NoError)
        return plain;
    svg.close();
    if (writeFile(scrambledFile, scramble(plain)))
        QFile::remove(svgFile.absoluteFilePath());
    return plain;
}
