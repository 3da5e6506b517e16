/*
 * Keeps a picture's metadata in a map of QVariants that load fills on the first read. A getter
 * such as intValue goes through value, which takes m_mutex, calls loadIfNeeded and looks the id
 * up, while the setValue overloads write without loading. So a value set before the first read is
 * replaced if load enters the same id. The mutex has to be recursive because methods that hold it
 * call others that take it again, as size does with rawSize. The picture loader is shared by the
 * records and has its own mutex.
 */
#include "ETMetaData.h"

#include "ETExifReader.h"

#include <QImageReader>

#include <mutex>

namespace {

std::mutex g_loaderMutex;
ETMetaData::PictureLoader g_pictureLoader;

// Orientations 5 to 8 swap width and height; a value outside that range, such as the 0 of a
// missing tag, counts as not swapped.
bool isTransposed(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

} // namespace

ETMetaData::ETMetaData(const QFileInfo& file)
    : m_file(file)
{
    // Entered before any load, so that the map has an answer for pictures whose alpha load does
    // not test; load replaces it only for a PNG that could be decoded.
    m_values.insert(HasAlpha, false);
}

ETMetaData::ETMetaData(const ETMetaData& other)
{
    // The members are assigned in the body, not in an initialiser list, so that one hold of the
    // other record's lock covers them together and no half-loaded state is copied.
    std::scoped_lock lock(other.m_mutex);
    m_values = other.m_values;
    m_loaded = other.m_loaded;
    m_file = other.m_file;
    m_readFrom = other.m_readFrom;
}

QFileInfo ETMetaData::fileInfo() const
{
    std::scoped_lock lock(m_mutex);
    return m_file;
}

void ETMetaData::setFileInfo(const QFileInfo& file)
{
    std::scoped_lock lock(m_mutex);
    m_file = file;
}

QFileInfo ETMetaData::readFrom() const
{
    std::scoped_lock lock(m_mutex);
    return m_readFrom;
}

void ETMetaData::setPictureLoader(PictureLoader loader)
{
    std::scoped_lock lock(g_loaderMutex);
    g_pictureLoader = std::move(loader);
}

QImage ETMetaData::loadPicture(const QFileInfo& file, const QString& format)
{
    PictureLoader loader;
    {
        // Copied under the lock and called after its release, so a slow decode does not hold up
        // other threads that need the loader.
        std::scoped_lock lock(g_loaderMutex);
        loader = g_pictureLoader;
    }
    if (loader)
        return loader(file, format);
    QImageReader reader(file.absoluteFilePath(), format.toLatin1());
    return reader.read();
}

// The caller holds m_mutex. keepThumbnail counts only on the call that does the load: once a plain
// read has loaded the record, the thumbnail is not fetched later.
void ETMetaData::loadIfNeeded(bool keepThumbnail)
{
    if (!m_loaded)
        load(keepThumbnail);
}

QVariant ETMetaData::value(int id)
{
    std::scoped_lock lock(m_mutex);
    loadIfNeeded(false);
    auto it = m_values.find(id);
    // The id stays in the map from here on, so values() lists it and setStringValue will accept an
    // empty text for it.
    if (it == m_values.end())
        it = m_values.insert(id, QVariant());
    return it.value();
}

// A missing or unconvertible value becomes 0; the other typed getters fall back to their own
// type's default in the same way.
int ETMetaData::intValue(int id)
{
    return value(id).toInt();
}

qint64 ETMetaData::longLongValue(int id)
{
    return value(id).toLongLong();
}

double ETMetaData::doubleValue(int id)
{
    return value(id).toDouble();
}

bool ETMetaData::boolValue(int id)
{
    return value(id).toBool();
}

QString ETMetaData::stringValue(int id)
{
    return value(id).toString();
}

QStringList ETMetaData::stringListValue(int id)
{
    return value(id).toStringList();
}

QDateTime ETMetaData::dateTimeValue(int id)
{
    return value(id).toDateTime();
}

QSize ETMetaData::sizeValue(int widthId, int heightId)
{
    // Held across both reads, so that no setter can change one side between them.
    std::scoped_lock lock(m_mutex);
    return QSize(intValue(widthId), intValue(heightId));
}

QSize ETMetaData::rawSize()
{
    return sizeValue(Width, Height);
}

QSize ETMetaData::size()
{
    std::scoped_lock lock(m_mutex);
    const QSize raw = rawSize();
    // Stored as 4000 x 3000 with orientation 6, a picture is answered as 3000 x 4000.
    return isTransposed(intValue(Orientation)) ? raw.transposed() : raw;
}

void ETMetaData::setSize(const QSize& size)
{
    std::scoped_lock lock(m_mutex);
    // Reading the orientation loads the record before the two inserts, so a later load cannot
    // overwrite the new size. With orientation 6, a displayed 3000 x 4000 is stored as width 4000
    // and height 3000.
    const QSize stored = isTransposed(intValue(Orientation)) ? size.transposed() : size;
    m_values.insert(Width, stored.width());
    m_values.insert(Height, stored.height());
}

int ETMetaData::orientationFlag()
{
    const QSize s = size();
    // An unknown size reads as 0 x 0 and therefore counts as square.
    if (s.width() == s.height())
        return 4;
    if (s.height() < s.width())
        return 2;
    return 1;
}

bool ETMetaData::hasAlpha()
{
    return boolValue(HasAlpha);
}

bool ETMetaData::isEditedByPhotoEditor()
{
    const QString software = stringValue(Software);
    // The match is case-sensitive and finds the name anywhere in the tag, so a version number
    // after it does no harm.
    return software.contains(QLatin1String("Adobe Photoshop"))
        || software.contains(QLatin1String("ACD Systems Digital Imaging"));
}

QImage ETMetaData::exifThumbnail()
{
    std::scoped_lock lock(m_mutex);
    loadIfNeeded(true);
    QImage thumbnail = m_exifThumbnail;
    // Cleared under the same lock as the copy above, so two callers cannot both receive the
    // thumbnail and the record stops holding its pixels.
    m_exifThumbnail = QImage();
    return thumbnail;
}

bool ETMetaData::hasExif() const
{
    // Reads the file anew on each call, from a copy of the file info, so m_mutex is free
    // meanwhile. After setFileInfo this is the new file, not the one the values came from.
    const ETExifReader reader(fileInfo());
    return reader.hasValidExif();
}

bool ETMetaData::hasExifDate() const
{
    const ETExifReader reader(fileInfo());
    return reader.dateTime().isValid();
}

void ETMetaData::setValue(int id, int value)
{
    std::scoped_lock lock(m_mutex);
    m_values.insert(id, value);
}

void ETMetaData::setValue(int id, bool value)
{
    std::scoped_lock lock(m_mutex);
    m_values.insert(id, value);
}

void ETMetaData::setValue(int id, double value)
{
    std::scoped_lock lock(m_mutex);
    m_values.insert(id, value);
}

void ETMetaData::setValue(int id, qint64 value)
{
    std::scoped_lock lock(m_mutex);
    m_values.insert(id, value);
}

void ETMetaData::setValue(int id, const QStringList& value)
{
    std::scoped_lock lock(m_mutex);
    m_values.insert(id, value);
}

void ETMetaData::setValue(int id, const QDateTime& value)
{
    std::scoped_lock lock(m_mutex);
    m_values.insert(id, value);
}

void ETMetaData::setValue(int id, const QUrl& value)
{
    std::scoped_lock lock(m_mutex);
    m_values.insert(id, value);
}

void ETMetaData::setValue(int id, const QString& value)
{
    std::scoped_lock lock(m_mutex);
    setStringValue(id, value);
}

void ETMetaData::setStringValue(int id, const QString& value)
{
    // The caller holds m_mutex. Tags the file lacks stay out of the map this way, while an
    // existing text can still be cleared.
    if (value.isEmpty() && !m_values.contains(id))
        return;
    m_values.insert(id, value);
}

void ETMetaData::resetOrientation()
{
    setValue(Orientation, 1);
}

QMap<int, QVariant> ETMetaData::values() const
{
    std::scoped_lock lock(m_mutex);
    return m_values;
}

void ETMetaData::setValues(const QMap<int, QVariant>& values)
{
    std::scoped_lock lock(m_mutex);
    // On a record not loaded yet, the next getter still runs load, which writes over the ids it
    // enters.
    m_values = values;
}

// The caller holds m_mutex. Camera values come from valid EXIF, else size and date come from the
// image and the file; the tags after the branch are read either way. The closing test needs size,
// orientation and software in the map: stored as 3000 x 4000 with tag 6, a picture ends with
// orientation 1, while an unedited 4000 x 3000 keeps 6.
void ETMetaData::load(bool keepThumbnail)
{
    if (m_loaded)
        return;
    // Set before the reading because the closing test calls value(), which would otherwise start
    // load again without end. A file that could not be read is therefore not tried a second time.
    m_loaded = true;
    m_readFrom = m_file;

    const ETExifReader reader(m_file);
    if (keepThumbnail)
        m_exifThumbnail = reader.thumbnail();

    if (reader.hasValidExif()) {
        setStringValue(Version, reader.version());
        setStringValue(CameraMake, reader.cameraMake());
        setStringValue(CameraModel, reader.cameraModel());
        m_values.insert(DateTime, reader.dateTime());
        m_values.insert(Height, reader.height());
        m_values.insert(Width, reader.width());
        m_values.insert(Orientation, reader.orientation());
        m_values.insert(IsColor, reader.isColor());
        m_values.insert(Process, reader.process());
        m_values.insert(FlashUsed, reader.flashUsed());
        m_values.insert(FocalLength, reader.focalLength());
        m_values.insert(ExposureTime, reader.exposureTime());
        m_values.insert(ApertureFNumber, reader.apertureFNumber());
        m_values.insert(Distance, reader.distance());
        m_values.insert(CcdWidth, reader.ccdWidth());
        m_values.insert(ExposureBias, reader.exposureBias());
        m_values.insert(WhiteBalance, reader.whiteBalance());
        m_values.insert(MeteringMode, reader.meteringMode());
        m_values.insert(ExposureProgram, reader.exposureProgram());
        m_values.insert(IsoEquivalent, reader.isoEquivalent());
        m_values.insert(CompressionLevel, reader.compressionLevel());
        m_values.insert(FocalPlaneXResolution, reader.focalPlaneXResolution());
        m_values.insert(FocalPlaneYResolution, reader.focalPlaneYResolution());
        m_values.insert(FocalPlaneUnits, reader.focalPlaneUnits());
        m_values.insert(XResolution, reader.xResolution());
        m_values.insert(YResolution, reader.yResolution());
        m_values.insert(ResolutionUnit, reader.resolutionUnit());
        m_values.insert(Brightness, reader.brightness());
        setStringValue(Software, reader.software());
        m_values.insert(Rating, reader.rating());
    } else {
        const QString path = m_file.absoluteFilePath();
        const QString suffix = m_file.suffix().toLower();
        QImageReader imageReader(path);
        const QString format = QString::fromLatin1(imageReader.format()).toLower();
        // Usually answered from the image header without decoding; the costly full decode below is
        // only for formats that give no size.
        const QSize size = imageReader.size();
        if (size.isValid()) {
            m_values.insert(Width, size.width());
            m_values.insert(Height, size.height());
        } else {
            const QImage image = loadPicture(m_file, suffix);
            if (!image.isNull()) {
                m_values.insert(Width, image.width());
                m_values.insert(Height, image.height());
            }
        }
        if (format == QLatin1String("png")) {
            // The alpha test needs the decoded picture even when the size is already known.
            const QImage image = loadPicture(m_file, suffix);
            if (!image.isNull())
                m_values.insert(HasAlpha, image.hasAlphaChannel());
        }
        // The birth time is not recorded on every file system.
        QDateTime fileTime = m_file.lastModified();
        // The earlier of the two times wins: born on 1 May and modified on 3 May gives 1 May,
        // while a later birth, as a copy may have, leaves the modification time.
        const QDateTime birth = m_file.birthTime();
        if (birth.isValid() && birth < fileTime)
            fileTime = birth;
        m_values.insert(DateTime, fileTime);
        m_values.insert(Version, QStringLiteral("220"));
        // The capture date alone is not trusted without a valid EXIF block,
        // but an orientation tag is: editing and messaging programs that
        // take the date away keep the pixels as the camera stored them.
        const int orientation = reader.orientation();
        m_values.insert(Orientation, orientation >= 1 && orientation <= 8 ? orientation : 1);
        m_values.insert(Rating, 0);
        m_values.insert(FlashUsed, 0);
    }

    setStringValue(Title, reader.title());
    const QStringList keywords = reader.keywords();
    if (!keywords.isEmpty())
        m_values.insert(Keywords, keywords);
    setStringValue(Description, reader.description());
    m_values.insert(Rating, reader.rating());
    // Has to precede the closing editor test; without valid EXIF this is the first time the
    // software tag is entered.
    setStringValue(Software, reader.software());
    setStringValue(LatitudeRef, reader.latitudeRef());
    m_values.insert(Latitude, reader.latitude().toVariant());
    setStringValue(LongitudeRef, reader.longitudeRef());
    m_values.insert(Longitude, reader.longitude().toVariant());

    // Only pictures stored in landscape that no image editor saved keep their
    // EXIF orientation: editors turn the pixels and may leave the tag behind.
    if (isEditedByPhotoEditor() || intValue(Height) > intValue(Width))
        m_values.insert(Orientation, 1);
}
