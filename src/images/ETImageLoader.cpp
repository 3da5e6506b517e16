/*
 * Finds loaders for a picture file by its suffix and reads and writes pictures, thumbnails and
 * icons. One process-wide registry, filled with the built-in loaders at first use, holds for each
 * suffix a list to try in turn and one preferred loader. Full pictures go through the list until a
 * loader succeeds, while icons ask for the preferred one. Where a metadata record is passed along,
 * loading brings its size and orientation into line with the decoded pixels. Saving can carry the
 * EXIF block of the source over into a new JPEG.
 */
#include "ETImageLoader.h"

#include "ETBackgroundJob.h"
#include "ETConfigMemory.h"
#include "ETExifSegment.h"
#include "ETIconLookup.h"
#include "ETImageLoaderQt.h"
#include "ETImageLoaderSVG.h"
#include "ETJpegRegionReader.h"
#include "ETMetaData.h"
#include "ETPictureFileCheck.h"
#include "ETPlatformIndependent.h"
#include "ETSignalEmitter.h"
#include "ETThumbLoader.h"
#include "ETLogInfo.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QImageReader>
#include <QMap>

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace {

// Asking for a format no plugin knows makes the reader try each one, which
// loads them all.
class ETImageLoaderPluginProbeJob : public ETBackgroundJob
{
public:
    ETImageLoaderPluginProbeJob()
        : ETBackgroundJob(2)
    {
    }

protected:
    void run() override
    {
        QBuffer nothing;
        QImageReader probe(&nothing, QByteArrayLiteral("none"));
        probe.canRead();
    }
};

// The two tables of the registry, keyed by the upper-cased suffix. Filled
// once at first use and then only read, except by later registrations.
struct ETImageLoaderRegistry
{
    // Look-ups take it shared, etImageLoaderInsert() exclusively. The tables keep bare pointers
    // and nothing here takes one out again, so a registered loader has to live until the program
    // ends.
    std::shared_mutex lock;
    QMap<QString, QList<ETImageLoader*>> lists;
    QMap<QString, ETImageLoader*> preferred;
};

ETImageLoaderRegistry& etImageLoaderRegistry()
{
    // Never destroyed: worker threads may load while the program ends.
    static ETImageLoaderRegistry* const registry = new ETImageLoaderRegistry();
    return *registry;
}

// The preferred look-up with prefix fallback; the caller holds the lock.
ETImageLoader* etImageLoaderPreferredLocked(const ETImageLoaderRegistry& registry, const QString& upperSuffix)
{
    // The exact suffix wins, then its first three characters, then its first four: TIFFX is looked
    // up as TIFFX, TIF and TIFF. The result is null when all three miss.
    if (ETImageLoader* loader = registry.preferred.value(upperSuffix))
        return loader;
    if (ETImageLoader* loader = registry.preferred.value(upperSuffix.left(3)))
        return loader;
    return registry.preferred.value(upperSuffix.left(4));
}

void etImageLoaderInsert(const QString& suffix, ETImageLoader* loader)
{
    if (!loader)
        return;
    const QString key = suffix.toUpper();
    // The bare registry, not etImageLoaderTables(): the built-in loaders are entered from within
    // std::call_once, and calling that again on the same flag would deadlock.
    ETImageLoaderRegistry& registry = etImageLoaderRegistry();
    std::unique_lock lock(registry.lock);

    // Only the front is kept in order: a loader goes there when its priority is at least that of
    // the present first, else to the end. Priorities 5, 3 and 4 entered in this order stay 5, 3,
    // 4. On a tie the newcomer comes first.
    QList<ETImageLoader*>& list = registry.lists[key];
    if (list.isEmpty() || list.first()->priority() <= loader->priority())
        list.prepend(loader);
    else
        list.append(loader);

    // The current holder may come from the prefix fallback. A new suffix TIFFX with priority 1
    // gets no preferred entry of its own while TIF has a loader of priority 2; look-ups go on
    // finding that one.
    ETImageLoader* current = etImageLoaderPreferredLocked(registry, key);
    if (!current || current->priority() <= loader->priority())
        registry.preferred.insert(key, loader);
}

// Enters the built-in loaders exactly once, raster loader first.
void etImageLoaderEnsureBuiltIns()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ETImageLoader* raster = ETImageLoaderQt::processWideInstance();
        for (const QString& suffix : ETImageLoaderQt::registeredSuffixes())
            etImageLoaderInsert(suffix, raster);
        ETImageLoader* svg = ETImageLoaderSVG::processWideInstance();
        for (const QString& suffix : ETImageLoaderSVG::registeredSuffixes())
            etImageLoaderInsert(suffix, svg);
    });
}

// The look-ups come through here, so they do not see the tables before the built-in loaders are
// in. The caller still has to take the lock.
ETImageLoaderRegistry& etImageLoaderTables()
{
    etImageLoaderEnsureBuiltIns();
    return etImageLoaderRegistry();
}

QString etImageLoaderYesNo(bool yes)
{
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

bool etImageLoaderIsPortrait(const QSize& size)
{
    return size.width() < size.height();
}

} // namespace

ETImageLoader::ETImageLoader(int priority)
    : QObject(nullptr)
    , m_priority(priority)
{
}

ETImageLoader::~ETImageLoader() = default;

bool ETImageLoader::save(const QImage& image, const QFileInfo& file, int quality, SaveFormat format)
{
    // QFileInfo caches what it read from disk, so a copy is refreshed before the check. A target
    // that does not exist yet passes.
    QFileInfo target(file);
    target.refresh();
    if (target.exists() && !target.isWritable())
        return false;
    return save(image, target.absoluteFilePath(), quality, format);
}

bool ETImageLoader::saveWithMetaData(const QImage& image, const QFileInfo& file, int quality, SaveFormat format,
                                     ETMetaData* metaData)
{
    // The block of the record's source (the file its values were read from,
    // else its file), with the record's orientation and the written size;
    // taken before writing: the source may be the file written over.
    QByteArray exif;
    if (format == SaveJPG && metaData) {
        const int orientation = metaData->intValue(ETMetaData::Orientation);
        for (const QFileInfo& source : {metaData->readFrom(), metaData->fileInfo()}) {
            if (!source.filePath().isEmpty())
                exif = ETExifSegment::read(source.absoluteFilePath());
            if (!exif.isEmpty())
                break;
        }
        if (!exif.isEmpty())
            exif = ETExifSegment::patched(exif, orientation, image.size());
    }
    // The picture is written without the block first, which is put into the finished file
    // afterwards. Without a block, as for any format but JPEG, this save alone decides the result.
    if (!save(image, file, quality, format))
        return false;
    if (exif.isEmpty())
        return true;
    const QString path = file.absoluteFilePath();
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray withExif = ETExifSegment::inserted(written.readAll(), exif);
    written.close();
    if (withExif.isEmpty()) {
        qWarning().noquote() << QStringLiteral("ETImageLoader::saveWithMetaData %1 ohne EXIF-Daten gespeichert.").arg(path);
        return true;
    }
    // QSaveFile replaces the target only in commit(), so a failure here leaves the picture as
    // saved above, without the block, and gives false.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(withExif) != withExif.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// Case does not matter, and an unknown or empty text leaves the current format as it is.
ETImageLoader::SaveFormat ETImageLoader::saveFormatFromText(const QString& text, SaveFormat current)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return SaveJPG;
    if (lower == QLatin1String("j2k"))
        return SaveJ2K;
    if (lower == QLatin1String("png"))
        return SavePNG;
    return current;
}

QString ETImageLoader::saveFormatText(SaveFormat format)
{
    switch (format) {
    case SaveJ2K:
        return QStringLiteral("j2k");
    case SavePNG:
        return QStringLiteral("png");
    default:
        return QStringLiteral("jpg");
    }
}

// The built-in loaders go in first, so a loader registered here with the same priority is placed
// ahead of them.
void ETImageLoader::registerLoader(const QString& suffix, ETImageLoader* loader)
{
    etImageLoaderEnsureBuiltIns();
    etImageLoaderInsert(suffix, loader);
}

// The prefix fallback can answer for a suffix that was never registered; hasLoaderForSuffix() and
// loadersForSuffix() match the whole suffix only.
ETImageLoader* ETImageLoader::loaderForSuffix(const QString& suffix)
{
    ETImageLoaderRegistry& registry = etImageLoaderTables();
    std::shared_lock lock(registry.lock);
    return etImageLoaderPreferredLocked(registry, suffix.toUpper());
}

bool ETImageLoader::hasLoaderForSuffix(const QString& suffix)
{
    ETImageLoaderRegistry& registry = etImageLoaderTables();
    std::shared_lock lock(registry.lock);
    return registry.preferred.contains(suffix.toUpper());
}

// Gives back a copy taken under the lock, so the caller can run slow loaders from it without
// blocking registrations.
QList<ETImageLoader*> ETImageLoader::loadersForSuffix(const QString& suffix)
{
    ETImageLoaderRegistry& registry = etImageLoaderTables();
    std::shared_lock lock(registry.lock);
    return registry.lists.value(suffix.toUpper());
}

// Counts four bytes per pixel: a limit of 256 megabytes gives 268435456 / 4 = 67108864 pixels. In
// Qt a limit of 0 means none; it gives 0 here, which isTooLarge() takes as unlimited.
qint64 ETImageLoader::largestPicturePixels()
{
    const int megabytes = QImageReader::allocationLimit();
    return megabytes > 0 ? (qint64(megabytes) << 20) / 4 : 0;
}

bool ETImageLoader::isTooLarge(const QString& path)
{
    const qint64 largest = largestPicturePixels();
    if (largest <= 0)
        return false;
    // The header alone is read: the size, not the pixels.
    QImageReader reader(path);
    const QSize size = reader.size();
    // The product is widened first, since 50000 x 50000 no longer fits an int. A file whose size
    // cannot be read does not count as too large.
    if (!size.isValid() || qint64(size.width()) * size.height() <= largest)
        return false;
    // A header claiming more pixels than its file holds is damaged, not large.
    return !ETPictureFileCheck::isDamaged(path);
}

// Callers have to tell three results apart: a picture, a null QImage for an empty file name, and a
// null pointer when no loader managed the file. A given format replaces the file's suffix in the
// choice of loaders.
std::unique_ptr<QImage> ETImageLoader::loadImage(const QFileInfo& file, const QString& format,
                                                 ETMetaData* metaData)
{
    if (file.filePath().isEmpty()) {
        qWarning("ETImageLoader::loadImage(NULL, ...)");
        return std::make_unique<QImage>();
    }

    const QString path = file.absoluteFilePath();
    const QString suffix = format.isEmpty() ? file.suffix() : format;
    const QList<ETImageLoader*> loaders = loadersForSuffix(suffix);
    for (ETImageLoader* loader : loaders) {
        if (!loader)
            continue;
        if (std::unique_ptr<QImage> image = loader->load(path, metaData))
            return image;
        // Once the file is gone no further loader can succeed, and it is reported as missing
        // below, not as broken.
        if (!QFileInfo::exists(path))
            break;
        qWarning().noquote() << QStringLiteral("Imageloader %1 fails to load %2, trying to use another one.")
                                    .arg(loader->name(), path);
    }

    if (QFileInfo::exists(path)) {
        if (path.contains(QLatin1String("pdf"), Qt::CaseInsensitive))
            qCDebug(zelkLog, "ETImageLoader::loadImage got a PDF File for loading. that is nonsense");
        qWarning().noquote() << QStringLiteral("Image %1 is definitely broken.").arg(path);
        ETSignalEmitter::instance()->emitSignalImageIsBroken(path);
        return nullptr;
    }
    qWarning().noquote() << QStringLiteral("File %1 does not exist.").arg(path);
    return nullptr;
}

QImage ETImageLoader::loadQImage(const QFileInfo& file, const QString& format, ETMetaData* metaData)
{
    const std::unique_ptr<QImage> image = loadImage(file, format, metaData);
    if (!image)
        return QImage();
    recordDecodedSize(metaData, image->size());
    return *image;
}

// The shapes are compared before the stored size is overwritten. A record of 4000 x 3000 with a
// decoded picture of 3000 x 4000 means the pixels have been turned already; orientation 1, upright
// in EXIF, keeps them from being turned again. Equal shapes keep the orientation, and a square
// counts as not portrait.
void ETImageLoader::recordDecodedSize(ETMetaData* metaData, const QSize& whole)
{
    if (!metaData)
        return;
    const QSize stored = metaData->rawSize();
    if (etImageLoaderIsPortrait(stored) != etImageLoaderIsPortrait(whole))
        metaData->setValue(ETMetaData::Orientation, 1);
    metaData->setValue(ETMetaData::Height, whole.height());
    metaData->setValue(ETMetaData::Width, whole.width());
}

QImage ETImageLoader::loadJpegAtEighths(const QFileInfo& file, int eighths, ETMetaData* metaData)
{
    // Values outside the range are pulled in: 0 reads at 1/8, 12 at full size.
    const int m = std::clamp(eighths, 1, 8);
    {
        // The program's own reader decodes colour pictures straight into
        // 32-bit rows, without the toolkit's 24-bit rows and their copy.
        ETJpegRegionReader own(file.absoluteFilePath());
        if (own.canRead() && own.fitsAllocationLimit(m)) {
            const QImage image = own.read(m, QRect(QPoint(0, 0), own.scaledSize(m)));
            if (!image.isNull()) {
                // The full size is recorded, not that of the scaled image returned, so the record
                // goes on describing the file.
                recordDecodedSize(metaData, own.size());
                return image;
            }
        }
    }
    // Other colour spaces, and whatever the own reader failed on.
    QImageReader reader(file.absoluteFilePath(), QByteArrayLiteral("jpeg"));
    reader.setAutoDetectImageFormat(false);
    // Empty when the header cannot be read. At 2/8 a width of 1001 is scaled below to (2002 + 7) /
    // 8 = 251, where plain division would give 250.
    const QSize whole = reader.size();
    if (whole.isEmpty())
        return QImage();
    // The size the JPEG library gives at m/8 (rounded up): asked exactly,
    // the reader scales no further.
    if (m < 8)
        reader.setScaledSize(QSize((whole.width() * m + 7) / 8, (whole.height() * m + 7) / 8));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QImage();
    recordDecodedSize(metaData, whole);
    return image;
}

std::unique_ptr<QImage> ETImageLoader::loadThumb(const QFileInfo& file, const QSize& size, ETMetaData* metaData)
{
    if (file.filePath().isEmpty()) {
        qWarning("ETImageLoader::loadThumb(NULL, ...)");
        return std::make_unique<QImage>();
    }

    // The embedded thumbnail needs both a record and the setting. It is taken at its own size,
    // whatever size was asked for.
    QImage exifThumbnail;
    if (metaData && ETConfigMemory::instance()->preferExifThumbnail())
        exifThumbnail = metaData->exifThumbnail();

    std::unique_ptr<QImage> result;
    if (exifThumbnail.isNull())
        result = ETThumbLoader::loadThumb(file, size, metaData);
    else
        result = std::make_unique<QImage>(exifThumbnail);

    if (result && metaData) {
        const QSize stored = metaData->rawSize();
        // The stored sides are exchanged, not replaced by the thumbnail's, which are not those of
        // the full picture: 4000 x 3000 with a portrait thumbnail becomes 3000 x 4000.
        if (etImageLoaderIsPortrait(stored) != etImageLoaderIsPortrait(result->size())) {
            metaData->setValue(ETMetaData::Orientation, 1);
            metaData->setValue(ETMetaData::Height, stored.width());
            metaData->setValue(ETMetaData::Width, stored.height());
        }
    }
    return result;
}

QImage ETImageLoader::loadThumbImage(const QFileInfo& file, const QSize& size, ETMetaData* metaData)
{
    const std::unique_ptr<QImage> image = loadThumb(file, size, metaData);
    return image ? *image : QImage();
}

std::unique_ptr<QPixmap> ETImageLoader::loadIcon(const QString& name)
{
    const QImage image = loadIconImage(name);
    if (image.isNull())
        return nullptr;
    return std::make_unique<QPixmap>(QPixmap::fromImage(image, Qt::AutoColor));
}

// Works in two rounds: first with the name's own suffix, or jpg when it has none, then with the
// xpm loader. The name logo gives icons/logo.jpg and then icons/logo.xpm among the resources. A
// name that brings a suffix keeps it, so both rounds use the same path.
QImage ETImageLoader::loadIconImage(const QString& name)
{
    const QFileInfo nameInfo(name);
    const bool hasSuffix = !nameInfo.suffix().isEmpty();
    const QString iconSuffix = hasSuffix ? nameInfo.suffix() : QStringLiteral("jpg");
    const auto iconPath = [&](const QString& suffix) {
        QString path;
        if (nameInfo.isAbsolute() && nameInfo.exists())
            path = name;
        else
            path = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/") + name);
        if (!hasSuffix && !path.isEmpty())
            path += QLatin1Char('.') + suffix;
        return path;
    };

    QString path = iconPath(iconSuffix);
    std::unique_ptr<QImage> image;
    if (!path.isEmpty()) {
        ETImageLoader* loader = loaderForSuffix(iconSuffix);
        if (!loader)
            return QImage();
        image = loader->load(path, nullptr);
    }

    if (!image) {
        path = iconPath(QStringLiteral("xpm"));
        if (path.isEmpty()) {
            qWarning().noquote()
                << QStringLiteral("ETImageLoader::loadIcon(%1) failed to load icon. Even XPM is not available").arg(name);
            return QImage();
        }
        ETImageLoader* xpmLoader = loaderForSuffix(QStringLiteral("xpm"));
        if (!xpmLoader)
            return QImage();
        image = xpmLoader->load(path, nullptr);
        if (!image) {
            qWarning().noquote() << QStringLiteral("ETImageLoader::loadIcon(%1) failed to load icon. XPMFile=%2 could "
                                                   "not be loaded. XPMFile.exists()=%3")
                                        .arg(name, path, etImageLoaderYesNo(QFileInfo::exists(path)));
            return QImage();
        }
    }

    // A loader can give back an object that holds a null picture; this is reported and not tried
    // again as xpm.
    if (image->isNull()) {
        qWarning().noquote()
            << QStringLiteral("ETImageLoader::loadIcon(%1) failed to load icon. image.isNull()=true. %2.exists()=%3")
                   .arg(name, path, etImageLoaderYesNo(QFileInfo::exists(path)));
        return QImage();
    }
    return std::move(*image);
}

QPixmap ETImageLoader::icon(const QString& name)
{
    const std::unique_ptr<QPixmap> pixmap = loadIcon(name);
    return pixmap ? *pixmap : QPixmap();
}

// The list is built once and kept, so a suffix registered after that does not appear in it. The
// mutex is taken before the registry's lock, an order other code using both has to keep.
QStringList ETImageLoader::fileFilters()
{
    static std::mutex mutex;
    static QStringList filters;
    std::scoped_lock lock(mutex);
    if (filters.isEmpty()) {
        ETImageLoaderRegistry& registry = etImageLoaderTables();
        std::shared_lock tablesLock(registry.lock);
        // The table is ordered by its upper-cased keys.
        for (auto it = registry.preferred.cbegin(); it != registry.preferred.cend(); ++it)
            filters.append(QStringLiteral("*.%1").arg(it.key().toLower()));
    }
    return filters;
}

QPixmap ETImageLoader::resourcePicture(const QString& relativeName)
{
    if (relativeName.isEmpty())
        return QPixmap();
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    const QString path = platform->resourcePath(relativeName);
    if (QFileInfo::exists(path)) {
        const QPixmap picture = icon(path);
        if (!picture.isNull())
            return picture;
    }
    // The fallback is an xpm of the same name in the same folder: icons/add.png leads to
    // icons/add.xpm, and add.png, whose path is a single dot, to add.xpm.
    const QFileInfo info(relativeName);
    const QString base = info.path() == QLatin1String(".") ? info.completeBaseName()
                                                          : info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString xpm = platform->resourcePath(base + QStringLiteral(".xpm"));
    // For a name that is an xpm already this is the path tried above, so it is not loaded twice.
    if (xpm == path || !QFileInfo::exists(xpm))
        return QPixmap();
    return icon(xpm);
}

void ETImageLoader::installServices()
{
    // No record is passed on, so a picture loaded for ETMetaData this way writes no size or
    // orientation back.
    ETMetaData::setPictureLoader([](const QFileInfo& file, const QString& format) {
        return loadQImage(file, format, nullptr);
    });
    ETIconLookup::setLoader([](const QString& relativeName) { return resourcePicture(relativeName); });
}

void ETImageLoader::loadFormatPluginsInBackground()
{
    // The job is never deleted: a worker may still run it while the
    // program ends. A job runs once, so later calls do nothing.
    static ETImageLoaderPluginProbeJob* const probe = new ETImageLoaderPluginProbeJob;
    probe->enqueue();
}
