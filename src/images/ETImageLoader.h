// Every picture file the program decodes, every thumbnail made from a file
// and every icon passes through here. The class is the base of the concrete
// loaders (raster files, SVG drawings) and the registry that chooses a
// loader by file suffix: several loaders may serve one suffix and are tried
// in turn; one of them is the preferred loader of the suffix, used for
// icons, saving and the folder filters.
//
// The built-in loaders are entered on the registry's first use, raster
// loader first, so the tables never depend on the order in which static
// objects of the library are constructed. Loading keeps no state in the
// loader objects and runs on any thread.
#pragma once

#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class ETMetaData;

class ETImageLoader : public QObject
{
    Q_OBJECT

public:
    // What a save writes. It is handed to every save call: loaders are
    // shared by all threads and keep no save state.
    enum SaveFormat { SaveJPG = 0, SaveJ2K = 1, SavePNG = 2 };

    ~ETImageLoader() override;

    int priority() const { return m_priority; }

    // The loader's name in log lines.
    virtual QString name() const = 0;
    // Refuses (false) an existing file that may not be written; otherwise
    // saves to the file's absolute path.
    virtual bool save(const QImage& image, const QFileInfo& file, int quality, SaveFormat format);
    virtual bool save(const QImage& image, const QString& path, int quality, SaveFormat format) = 0;
    // save() to the file; a JPEG written from a metadata record carries the
    // EXIF block of the record's source file, with the record's orientation
    // and the written size (ETExifSegment). A block that cannot be carried
    // over is left out; false only when the picture was not written.
    bool saveWithMetaData(const QImage& image, const QFileInfo& file, int quality, SaveFormat format,
                          ETMetaData* metaData);
    // A new picture, or null when the file could not be decoded.
    virtual std::unique_ptr<QImage> load(const QString& path, ETMetaData* metaData) = 0;

    // "jpg"/"jpeg" give SaveJPG, "j2k" SaveJ2K, "png" SavePNG (any case);
    // any other text gives current.
    static SaveFormat saveFormatFromText(const QString& text, SaveFormat current);
    // "j2k", "png" or "jpg".
    static QString saveFormatText(SaveFormat format);

    // Enters a loader for a suffix: first in the suffix's list when no loader
    // there has a higher priority than the first one, else last; preferred
    // for the suffix unless the current preferred loader has a higher
    // priority (of equal ones the later wins). Loaders are never removed and
    // must live until the program ends.
    static void registerLoader(const QString& suffix, ETImageLoader* loader);
    // The preferred loader of the whole suffix, else of its first 3, else of
    // its first 4 characters; null when none.
    static ETImageLoader* loaderForSuffix(const QString& suffix);
    // Whether the whole suffix has a preferred loader (no prefix fallback).
    static bool hasLoaderForSuffix(const QString& suffix);
    // The loaders of the whole suffix in the order they are tried.
    static QList<ETImageLoader*> loadersForSuffix(const QString& suffix);

    // The most pixels a picture may have for the program to decode it whole
    // (the image reader's allocation limit at 4 bytes a pixel); 0 when there
    // is no limit.
    static qint64 largestPicturePixels();
    // Whether the file's header tells a picture of more pixels than that
    // and the file is whole (ETPictureFileCheck): such a file is no damaged
    // picture, it is too large for the program. A header claiming more
    // pixels than its file holds makes a damaged picture.
    static bool isTooLarge(const QString& path);

    // Decodes the file with the loaders of format (the file's suffix when
    // empty). A file name that is empty gives a null picture (not a null
    // pointer); a file that no loader can read is reported as broken.
    static std::unique_ptr<QImage> loadImage(const QFileInfo& file, const QString& format = QString(),
                                             ETMetaData* metaData = nullptr);
    // loadImage, then stores the decoded size in the record (and resets its
    // orientation when the record disagrees about portrait or landscape).
    static QImage loadQImage(const QFileInfo& file, const QString& format = QString(),
                             ETMetaData* metaData = nullptr);
    // What loadQImage does to the record with the size of the whole decoded
    // picture (before any EXIF turn).
    static void recordDecodedSize(ETMetaData* metaData, const QSize& whole);
    // The whole JPEG file decoded at eighths/8 of its size (1 to 8) by the
    // JPEG library itself (a colour picture straight into 32-bit RGB by
    // ETJpegRegionReader, other colour spaces by the toolkit's reader), the
    // record updated as by loadQImage; a null picture when the file is no
    // readable JPEG.
    static QImage loadJpegAtEighths(const QFileInfo& file, int eighths, ETMetaData* metaData);
    // A picture fitting about into size: the record's EXIF thumbnail when the
    // memory preferences prefer it, else the thumbnail loaders' result.
    static std::unique_ptr<QImage> loadThumb(const QFileInfo& file, const QSize& size, ETMetaData* metaData);
    static QImage loadThumbImage(const QFileInfo& file, const QSize& size, ETMetaData* metaData);
    // An icon of the resource folder's "icons" (or an existing absolute
    // path); without suffix ".jpg", with ".xpm" as the fallback. GUI thread.
    static std::unique_ptr<QPixmap> loadIcon(const QString& name);
    // The decoded picture that loadIcon turns into a pixmap (null when none
    // could be read). Any thread.
    static QImage loadIconImage(const QString& name);
    static QPixmap icon(const QString& name);

    // "*.<suffix>" for every suffix with a preferred loader, in ascending
    // order; built on the first call and kept.
    static QStringList fileFilters();

    // A picture of the resource folder by its relative path (the program's
    // icon look-up), read through the loaders; the ".xpm" file of the same
    // name when that one is missing or unreadable. GUI thread.
    static QPixmap resourcePicture(const QString& relativeName);

    // Lets the metadata records decode whole pictures, and the program's
    // icon look-up read its pictures, through the loaders.
    static void installServices();

    // Loads Qt's image format plugins in a background job. The first picture
    // read with content detection loads every plugin with its libraries;
    // started early, that happens beside the program's start-up work
    // instead of inside it.
    static void loadFormatPluginsInBackground();

protected:
    explicit ETImageLoader(int priority);

private:
    const int m_priority;
};
