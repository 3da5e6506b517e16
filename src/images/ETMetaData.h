// The metadata record of one picture file: tag ids mapped to values (camera
// and exposure data, capture date, pixel size, orientation, rating, title,
// keywords, GPS position, alpha channel), the file, and the embedded EXIF
// thumbnail for one hand-out. The record loads itself from the file on the
// first read. The GUI thread reads records while worker jobs load and write
// them, so every access holds the record's lock.
#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <mutex>

class ETMetaData
{
public:
    enum Tag {
        Version = 0,
        CameraMake = 1,
        CameraModel = 2,
        DateTime = 3,
        Height = 4,
        Width = 5,
        Orientation = 6,
        IsColor = 7,
        Process = 8,
        FlashUsed = 9,
        FocalLength = 10,
        ExposureTime = 11,
        ApertureFNumber = 12,
        Distance = 13,
        CcdWidth = 14,
        ExposureBias = 15,
        WhiteBalance = 16,
        MeteringMode = 17,
        ExposureProgram = 18,
        IsoEquivalent = 19,
        CompressionLevel = 20,
        FocalPlaneXResolution = 21,
        FocalPlaneYResolution = 22,
        FocalPlaneUnits = 23,
        XResolution = 24,
        YResolution = 25,
        ResolutionUnit = 26,
        Brightness = 27,
        Software = 28,
        Rating = 29,
        Keywords = 32,
        Title = 33,
        Description = 35,
        Sharpness = 36,
        Exposure = 37,
        AverageColor = 38,
        Colorfulness = 39,
        LatitudeRef = 42,
        Latitude = 43,
        LongitudeRef = 44,
        Longitude = 45,
        OnlineId = 46,
        OnlineUrl = 47,
        HasAlpha = 48,
    };

    explicit ETMetaData(const QFileInfo& file);
    // Copies the values, the file (and the one read from) and the loaded
    // flag, not the thumbnail.
    ETMetaData(const ETMetaData& other);
    ETMetaData& operator=(const ETMetaData&) = delete;

    QFileInfo fileInfo() const;
    // Points the record at another file (a copy of its picture); the values
    // and the loaded flag stay.
    void setFileInfo(const QFileInfo& file);
    // The file the values were read from (empty before they were read); it
    // stays when the record is pointed at another file or copied, so that a
    // picture written from the record can carry that file's EXIF block.
    QFileInfo readFrom() const;

    // Loads the file's metadata on first use; an absent id is entered with
    // an invalid value, which is returned.
    QVariant value(int id);
    int intValue(int id);
    qint64 longLongValue(int id);
    double doubleValue(int id);
    bool boolValue(int id);
    QString stringValue(int id);
    QStringList stringListValue(int id);
    QDateTime dateTimeValue(int id);

    QSize sizeValue(int widthId, int heightId);
    // The size as stored (ids 5 and 4).
    QSize rawSize();
    // The size as displayed: transposed for the orientations 5 to 8.
    QSize size();
    // Stores a displayed size (so size() answers it).
    void setSize(const QSize& size);
    // 4 square, 2 landscape, 1 portrait.
    int orientationFlag();
    bool hasAlpha();
    // Whether an image editor saved the file (its software tag).
    bool isEditedByPhotoEditor();
    // The embedded thumbnail, handed out once; null when the record had been
    // loaded before or the file has none.
    QImage exifThumbnail();
    // Whether the file itself carries valid EXIF data; the values stay.
    bool hasExif() const;
    // Whether the file itself carries a valid EXIF capture date (the other
    // EXIF values may be missing).
    bool hasExifDate() const;

    void setValue(int id, int value);
    void setValue(int id, bool value);
    void setValue(int id, double value);
    void setValue(int id, qint64 value);
    void setValue(int id, const QStringList& value);
    void setValue(int id, const QDateTime& value);
    void setValue(int id, const QUrl& value);
    // An empty text is stored only over an existing value.
    void setValue(int id, const QString& value);
    // A character string would silently pick the bool overload.
    void setValue(int id, const char* value) = delete;

    // Orientation 1, after the pixels were turned upright.
    void resetOrientation();

    // The raw map, without loading.
    QMap<int, QVariant> values() const;
    // Replaces all values; the loaded flag stays.
    void setValues(const QMap<int, QVariant>& values);

    // Decodes a whole picture for the sizes and the alpha test where the
    // image reader cannot tell them (the program's image loaders; a plain
    // image reader until they are set).
    using PictureLoader = std::function<QImage(const QFileInfo& file, const QString& format)>;
    static void setPictureLoader(PictureLoader loader);

private:
    void load(bool keepThumbnail);
    void loadIfNeeded(bool keepThumbnail);
    void setStringValue(int id, const QString& value);
    static QImage loadPicture(const QFileInfo& file, const QString& format);

    mutable std::recursive_mutex m_mutex;
    QMap<int, QVariant> m_values;
    bool m_loaded = false;
    QFileInfo m_file;
    QFileInfo m_readFrom;
    QImage m_exifThumbnail;
};
