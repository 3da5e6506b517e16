#include "ETItemRegistry.h"

#include "ETAbstractItem.h"
#include "ETFileHandler.h"
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

ETItemRegistry* ETItemRegistry::instance()
{
    static ETItemRegistry* registry = new ETItemRegistry();
    return registry;
}

ETItemRegistry::ETItemRegistry()
{
    // The pictures and the registry belong to the GUI thread, whichever
    // thread asks first.
    if (QCoreApplication::instance())
        moveToThread(QCoreApplication::instance()->thread());
}

ETImage* ETItemRegistry::imageForFile(const QFileInfo& file, const QUrl& source)
{
    const QString path = file.absoluteFilePath();
    // Looked at without the lock: a picture that follows its changed file
    // tells its watchers, which may ask the registry from other threads.
    ETImage* known = imageForPath(file);
    if (known && !replacedOnDisk(known, path))
        return known;
    std::scoped_lock lock(m_mutex);
    // Another thread made the file's picture meanwhile.
    if (ETImage* made = m_imagesByPath.value(path); made && made != known)
        return made;
    if (path.isEmpty())
        return nullptr;
    // One look at the file tells both.
    const QFileInfo there(path);
    if (!there.exists() || there.isDir())
        return known;

    auto* image = new ETImage(QFileInfo(path), -1);
    if (image->thread() != thread())
        image->moveToThread(thread());
    m_itemsById.insert(image->id(), image);
    m_imagesByPath.insert(path, image);
    if (source.isValid() && !source.isEmpty())
        m_imagesByUrl.insert(source, image);
    if (ETImage* master = m_mastersByUrl.value(source))
        image->setMasterImage(master);
    return image;
}

bool ETItemRegistry::replacedOnDisk(ETImage* known, const QString& path)
{
    // Only the pictures' own thread reads them anew: a worker asking meanwhile
    // gets the picture as it is.
    if (QThread::currentThread() != known->thread())
        return false;
    const QFileInfo asked(path);
    if (!asked.isFile())
        return false;
    // The picture shows from this file: it reads the file again when the
    // file's size or time changed since it was read (a damaged copy
    // replaced by a whole one), and stays the picture of the file.
    const QString shown = known->absoluteFilePath();
    if (shown == asked.absoluteFilePath()) {
        known->followFileOnDisk();
        return false;
    }
    // The picture shows from a copy made of the file (the cart's): when the
    // file changed after that copy was made, the copy no longer is this
    // file. The file gets a picture of its own; the copy's picture stays
    // with what holds it.
    const QFileInfo copy(shown);
    return !copy.isFile() || copy.size() != asked.size() || copy.lastModified() < asked.lastModified();
}

ETImage* ETItemRegistry::imageForPath(const QFileInfo& file)
{
    std::scoped_lock lock(m_mutex);
    return m_imagesByPath.value(file.absoluteFilePath());
}

void ETItemRegistry::registerPath(const QFileInfo& file, ETImage* image)
{
    std::scoped_lock lock(m_mutex);
    m_imagesByPath.insert(file.absoluteFilePath(), image);
}

void ETItemRegistry::registerImage(ETImage* image)
{
    if (image)
        registerPath(image->fileInfo(), image);
}

void ETItemRegistry::forgetCopiesOf(ETImage* image)
{
    if (!image)
        return;
    const QString own = image->sourceFile().absoluteFilePath();
    std::scoped_lock lock(m_mutex);
    m_imagesByPath.removeIf([image, &own](const QHash<QString, ETImage*>::iterator& entry) {
        return entry.value() == image && entry.key() != own;
    });
}

void ETItemRegistry::registerItem(ETAbstractItem* item)
{
    if (!item)
        return;
    std::scoped_lock lock(m_mutex);
    m_itemsById.insert(item->id(), item);
}

ETAbstractItem* ETItemRegistry::itemForId(int id)
{
    std::scoped_lock lock(m_mutex);
    return m_itemsById.value(id);
}

void ETItemRegistry::registerUrl(const QUrl& source, ETImage* image)
{
    if (!source.isValid() || source.isEmpty())
        return;
    std::scoped_lock lock(m_mutex);
    m_imagesByUrl.insert(source, image);
}

ETImage* ETItemRegistry::imageForUrl(const QUrl& source)
{
    std::scoped_lock lock(m_mutex);
    return m_imagesByUrl.value(source);
}

void ETItemRegistry::registerMaster(const QUrl& source, ETImage* preview)
{
    if (!source.isValid() || source.isEmpty())
        return;
    std::scoped_lock lock(m_mutex);
    m_mastersByUrl.insert(source, preview);
}

ETImage* ETItemRegistry::masterForUrl(const QUrl& source)
{
    std::scoped_lock lock(m_mutex);
    return m_mastersByUrl.value(source);
}

ETImage* ETItemRegistry::createImage(const QImage& image, ETImage* master, ETMetaData* metaData, QString* path)
{
    if (image.isNull())
        return nullptr;
    const bool png = (master && master->metaData()->hasAlpha()) || image.hasAlphaChannel();
    const QDir folder = ETPlatformIndependent::instance()->tempDir();
    const QFileInfo file = ETImageDiskHandling::instance()->createNewFileIn(
        folder, png ? QStringLiteral("png") : QStringLiteral("jpg"));
    if (file.filePath().isEmpty())
        return nullptr;

    ETFileHandler files;
    bool written = false;
    if (metaData) {
        ETMetaData copy(*metaData);
        copy.setFileInfo(file);
        // The pixels are written as shown, upright: a JPEG carrying the
        // record's EXIF block must not ask to turn them again.
        copy.setValue(ETMetaData::Width, image.width());
        copy.setValue(ETMetaData::Height, image.height());
        copy.resetOrientation();
        written = png ? files.saveQImageAsPNG(image, file, &copy)
                      : files.saveQImageAsJPEG(image, file, &copy, 100, false);
    } else {
        written = png ? files.saveQImageAsPNG(image, file, nullptr)
                      : files.saveQImageAsJPEG(image, file, nullptr, 100, false);
    }
    if (!written) {
        QFile::remove(file.absoluteFilePath());
        qWarning("ETItemRegistry::createImage: %s konnte nicht geschrieben werden", qPrintable(file.absoluteFilePath()));
        return nullptr;
    }

    auto* created = new ETImage(QFileInfo(file.absoluteFilePath()), -1);
    if (master) {
        // The master's tags, read now, for the new file; the record counts
        // as read. The written pixels are what the picture shows: their size,
        // upright.
        master->metaData()->value(ETMetaData::Width);
        auto* record = new ETMetaData(*master->metaData());
        record->setFileInfo(QFileInfo(file.absoluteFilePath()));
        record->setValue(ETMetaData::Width, image.width());
        record->setValue(ETMetaData::Height, image.height());
        record->resetOrientation();
        record->setValue(ETMetaData::HasAlpha, png);
        created->setMetaData(record);
        created->setMasterImage(master);
    }
    if (created->thread() != thread())
        created->moveToThread(thread());
    if (path)
        *path = file.absoluteFilePath();
    return created;
}

void ETItemRegistry::clearImageRefCountInFotoBook()
{
    QList<ETAbstractItem*> items;
    {
        std::scoped_lock lock(m_mutex);
        items = m_itemsById.values();
    }
    for (ETAbstractItem* item : items) {
        if (item && item->inherits("ETImage"))
            static_cast<ETImage*>(item)->clearBookReferences();
    }
}
