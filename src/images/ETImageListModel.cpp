/*
 * Holds an ordered list of pictures for item views and paints and caches their square icons.
 * Pictures come from a folder, from file paths or from a ready list; a folder load waits on a
 * timer, and afterwards a watcher keeps the list in step with the disk. A change in a picture
 * arrives by signal, drops its cached icon and goes out as dataChanged, upon which the views ask
 * data() again. A model reset empties the whole icon cache, so whatever alters all icons only has
 * to reset the model.
 */
#include "ETImageListModel.h"

#include "ETConfigGeneral.h"
#include "ETImage.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETPlatformIndependent.h"
#include "ETSignalEmitter.h"

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QFont>
#include <QImageReader>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QSet>
#include <QTextDocument>
#include <QThread>
#include <QTransform>

#include <algorithm>

namespace {

// Height added to a row's size hint for the file name under the icon.
constexpr int FileNameHeight = 20;

// Read at every call and not stored, so a changed preference shows as soon as a view asks data()
// again.
bool showFileNames()
{
    return ETConfigGeneral::instance()->showFilenamesInBrowser();
}

// Suffixes of picture files, whether or not the program uses them: those
// the toolkit's image plug-ins read, and the usual ones of cameras and
// scanners besides.
const QSet<QString>& pictureSuffixes()
{
    // Built on first use and shared by all models. The entries are lower case, so a suffix must be
    // lowered before it is looked up here.
    static const QSet<QString> suffixes = [] {
        QSet<QString> all{QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("gif"),
                          QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif"),
                          QStringLiteral("jp2"), QStringLiteral("j2k")};
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            all.insert(QString::fromLatin1(format).toLower());
        return all;
    }();
    return suffixes;
}

} // namespace

ETImageListModel::ETImageListModel(int flags, QObject* parent)
    : QAbstractListModel(parent)
    , m_flags(flags)
{
    // imageDataChanged is connected as a queued signal, whose arguments the toolkit has to copy
    // into an event; both argument types are registered for that.
    qRegisterMetaType<ETImage*>();
    qRegisterMetaType<ETImageCacheSizeDescription>();
    m_loadTimer.setSingleShot(true);
    connect(ETSignalEmitter::instance(), &ETSignalEmitter::imageIsBroken, this, &ETImageListModel::handleBrokenImage);
    connect(&m_loadTimer, &QTimer::timeout, this, &ETImageListModel::loadDirectoryNow);
    // Changes on disk come in bursts (a folder copied or deleted file by
    // file): the list follows once they settle.
    m_diskTimer.setSingleShot(true);
    connect(&m_diskTimer, &QTimer::timeout, this, &ETImageListModel::followFolderOnDisk);
    // These two connections keep the icon cache right: code that emits dataChanged or resets the
    // model need not clear icons itself. Inserting or removing rows triggers neither, so
    // removeImage drops its icon by hand.
    connect(this, &QAbstractItemModel::modelReset, this, &ETImageListModel::clearCache);
    connect(this, &QAbstractItemModel::dataChanged, this, &ETImageListModel::removeCachedImages);
}

ETImageListModel::~ETImageListModel() = default;

int ETImageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_images.size());
}

QVariant ETImageListModel::data(const QModelIndex& index, int role) const
{
    ETImage* image = imageAt(index);
    // Covers an invalid index as well as a row beyond the list, so the roles below use the picture
    // unchecked.
    if (!image)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return showFileNames() ? QVariant(image->fileInfo().fileName()) : QVariant();
    case Qt::DecorationRole:
        return iconFor(image);
    case Qt::ToolTipRole:
        return toolTipFor(image);
    case Qt::SizeHintRole:
        // With names shown, icons of 100 x 100 ask for rows of 100 x 120.
        return showFileNames() ? m_iconSize + QSize(0, FileNameHeight) : m_iconSize;
    case ImageRole:
        // A picture's second status flag would hide it here; nothing sets
        // that flag, so the picture is always given.
        return QVariant::fromValue(image);
    default:
        return QVariant();
    }
}

Qt::ItemFlags ETImageListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (!index.isValid())
        return result;
    result |= Qt::ItemIsDropEnabled;
    if (m_flags & ETImageListModelDraggable)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList ETImageListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* ETImageListModel::mimeData(const QModelIndexList& indexes) const
{
    return ETImageList::mimeData(imagesOfIndexes(indexes));
}

ETImageList ETImageListModel::imagesOfIndexes(const QModelIndexList& indexes) const
{
    QList<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.row() >= 0 && index.row() < m_images.size())
            rows << index.row();
    // A selection comes in the order the user clicked and may name a row twice. Sorted and made
    // unique, the rows 4, 1, 4 give the pictures of rows 1 and 4, in list order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    ETImageList result;
    for (int row : rows)
        if (!result.contains(m_images.at(row)))
            result << m_images.at(row);
    return result;
}

void ETImageListModel::removeImages(const ETImageList& images)
{
    if (images.isEmpty())
        return;
    beginResetModel();
    for (ETImage* image : images)
        disconnectImage(image);
    for (ETImage* image : images) {
        // The position is taken before the removal and counts in the list as already shortened:
        // removing A and B from A, B, C reports 0 and 0. A picture not in the list reports -1.
        emit imagePositionRemoved(int(m_images.indexOf(image)));
        m_images.removeAll(image);
        if (m_highlightedImage == image)
            m_highlightedImage = nullptr;
        emit imageRemoved(image);
    }
    endResetModel();
    emit countImagesChanged();
    emit modelHasContent(!m_images.isEmpty());
}

void ETImageListModel::turnClockwise(const ETImageList& images)
{
    turn(images, 1);
}

void ETImageListModel::turnAntiClockwise(const ETImageList& images)
{
    turn(images, 3);
}

void ETImageListModel::turn(const ETImageList& images, int quarters)
{
    for (ETImage* image : images) {
        // Three clockwise quarters make one anticlockwise quarter, so a single sum serves both
        // directions: 3 + 1 gives 0, and the entry goes, as a missing entry means upright.
        const int turns = (m_quarterTurns.value(image, 0) + quarters) % 4;
        if (turns == 0)
            m_quarterTurns.remove(image);
        else
            m_quarterTurns.insert(image, turns);
        const QModelIndex index = indexOfImage(image);
        // Also discards the cached icon through removeCachedImages, so the next request paints it
        // with the new turn.
        emit dataChanged(index, index);
    }
}

// Gives an invalid index for null or for a picture not in the list. Some callers emit dataChanged
// with it unchecked; removeCachedImages passes over such an index.
QModelIndex ETImageListModel::indexOfImage(ETImage* image) const
{
    const int row = image ? int(m_images.indexOf(image)) : -1;
    return row < 0 ? QModelIndex() : index(row, 0);
}

bool ETImageListModel::isImageMarked(ETImage* image) const
{
    return m_showBookMarker && image && image->bookReferences() > 0;
}

void ETImageListModel::loadFiles(const QStringList& paths)
{
    ETImageList images;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        // Files without a loader are passed over without a message. The loader is looked up by the
        // upper-case suffix.
        if (!ETImageLoader::hasLoaderForSuffix(file.suffix().toUpper()))
            continue;
        if (ETImage* image = ETItemRegistry::instance()->imageForFile(file, QUrl()))
            images << image;
    }
    setImages(images, false);
}

// Replaces the whole list. With quiet set there is neither a signal nor a model reset, so the
// views learn of the new rows only when the caller resets the model.
void ETImageListModel::setImages(const ETImageList& images, bool quiet)
{
    for (ETImage* image : std::as_const(m_images))
        disconnectImage(image);
    if (!quiet)
        for (ETImage* image : std::as_const(m_images))
            emit imageRemoved(image);
    m_images.clear();
    // The highlight survives when its picture is in the new list too, as it is after sorting.
    if (m_highlightedImage && !images.contains(m_highlightedImage))
        m_highlightedImage = nullptr;
    addImages(images, quiet);
}

void ETImageListModel::addImages(const ETImageList& images, bool quiet)
{
    if (!quiet)
        beginResetModel();
    for (ETImage* image : images) {
        // A picture gets one row only: adding A, B, A to an empty list gives A, B. Nulls never
        // enter the list, which lets other methods use its entries unchecked.
        if (!image || m_images.contains(image))
            continue;
        m_images << image;
        if (!quiet)
            emit imageAdded(image);
        connectImage(image);
    }
    if (quiet)
        return;
    emit countImagesChanged();
    emit modelHasContent(!m_images.isEmpty());
    endResetModel();
}

void ETImageListModel::addImage(ETImage* image)
{
    addImages(ETImageList{image}, false);
}

void ETImageListModel::insertImages(const ETImageList& images, const QModelIndex& at)
{
    beginResetModel();
    // An invalid index means the end of the list. Counting row up keeps the given order: X, Y put
    // at row 1 of A, B give A, X, Y, B. Pictures already in the list stay where they are.
    int row = at.isValid() ? std::clamp(at.row(), 0, int(m_images.size())) : int(m_images.size());
    ETImageList inserted;
    for (ETImage* image : images) {
        if (!image || m_images.contains(image))
            continue;
        m_images.insert(row++, image);
        inserted << image;
    }
    endResetModel();
    // Signals go out once the reset is finished, so receivers see all new rows in place, and only
    // for pictures really inserted.
    for (ETImage* image : std::as_const(inserted)) {
        connectImage(image);
        emit countImagesChanged();
        emit imageAdded(image);
    }
}

bool ETImageListModel::removeImage(ETImage* image, bool deleteFile)
{
    if (!image)
        return false;
    // The row stays when the file could not be deleted: the viewer tells the
    // user instead of showing a picture as gone that is still on disk.
    if (deleteFile && !QFile::remove(image->absoluteFilePath()))
        return false;
    const int row = int(m_images.indexOf(image));
    // A picture that is not in the list still counts as success, and its file may have been
    // deleted above.
    if (row >= 0) {
        beginRemoveRows(QModelIndex(), row, row);
        m_images.removeAt(row);
        endRemoveRows();
        // replaceImage can put a picture into a second row. What is kept per picture, and its
        // connections, go only with its last row.
        if (!m_images.contains(image)) {
            disconnectImage(image);
            dropCachedIcon(image);
            m_quarterTurns.remove(image);
            if (m_highlightedImage == image)
                m_highlightedImage = nullptr;
        }
    }
    emit countImagesChanged();
    return true;
}

void ETImageListModel::replaceImage(int row, ETImage* newImage)
{
    if (row < 0 || row >= m_images.size() || !newImage)
        return;
    beginResetModel();
    ETImage* old = m_images.at(row);
    emit imageRemoved(old);
    m_images[row] = newImage;
    // Asked after the new picture is in place: the old one may be the same picture or stand in
    // another row too, and must then stay connected.
    if (!m_images.contains(old))
        disconnectImage(old);
    emit imageAdded(newImage);
    connectImage(newImage);
    ETItemRegistry::instance()->registerImage(newImage);
    endResetModel();
    // The list no longer mirrors a folder. With the path empty, reloadLastLoadedDirectory and
    // followFolderOnDisk do nothing, so neither undoes the replacement.
    m_lastLoadedDirectory.clear();
}

// A picture not in the list gives row -1, which the other form ignores.
void ETImageListModel::replaceImage(ETImage* oldImage, ETImage* newImage)
{
    replaceImage(int(m_images.indexOf(oldImage)), newImage);
}

ETImage* ETImageListModel::imageAt(const QModelIndex& index) const
{
    return index.isValid() ? imageAt(index.row()) : nullptr;
}

ETImage* ETImageListModel::imageAt(int row) const
{
    return row >= 0 && row < m_images.size() ? m_images.at(row) : nullptr;
}

QDateTime ETImageListModel::dateTimeAt(int row) const
{
    ETImage* image = imageAt(row);
    return image ? image->dateTime() : QDateTime();
}

void ETImageListModel::setQuarterTurns(const QHash<ETImage*, int>& turns)
{
    beginResetModel();
    m_quarterTurns.clear();
    for (auto it = turns.cbegin(); it != turns.cend(); ++it) {
        // Brings any count into 0 to 3, negative ones too: -1 % 4 is -1 in C++, and adding 4 makes
        // it 3; 5 becomes 1.
        const int quarters = ((it.value() % 4) + 4) % 4;
        if (it.key() && quarters != 0)
            m_quarterTurns.insert(it.key(), quarters);
    }
    {
        std::scoped_lock lock(m_iconCacheMutex);
        m_iconCache.clear();
    }
    endResetModel();
}

void ETImageListModel::setHighlightedImage(ETImage* image)
{
    // Null is ignored and leaves the present highlight as it is.
    if (!image)
        return;
    ETImage* previous = m_highlightedImage;
    m_highlightedImage = image;
    const QModelIndex index = indexOfImage(image);
    emit dataChanged(index, index);
    // The picture highlighted before needs a new icon as well, or its frame would stay in the
    // cache.
    if (previous) {
        const QModelIndex before = indexOfImage(previous);
        emit dataChanged(before, before);
    }
}

// Serves lists of result pictures with the icons of this model. The picture must not be null, and
// room for a caption is added whether or not file names are shown.
QVariant ETImageListModel::resultPictureData(ETImage* image, int role) const
{
    switch (role) {
    case Qt::DecorationRole:
        return iconFor(image);
    case Qt::FontRole:
        return QFont(QStringLiteral("Arial"), 8);
    case Qt::SizeHintRole:
        return iconSize() + QSize(0, 20);
    case ImageRole:
        return QVariant::fromValue(image);
    default:
        return QVariant();
    }
}

QString ETImageListModel::plainToolTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    // Text that looks like markup, such as a file name with tags in it, is shown literally.
    // Escaping comes first, since the line breaks put in afterwards would otherwise be escaped
    // too; the outer tag makes the toolkit treat the result as rich text.
    return QStringLiteral("<qt>%1</qt>").arg(tip.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
}

QImage ETImageListModel::inFotoBookIcon()
{
    // Loaded once for the whole run, even if that gives a null picture; iconFor then draws a red
    // line in its place.
    static const QImage marker = [] {
        ETImageLoader* png = ETImageLoader::loaderForSuffix(QStringLiteral("png"));
        if (!png)
            return QImage();
        const QString path =
            ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/shared/image_in_fotobook.png"));
        return ETImageLoader::loadQImage(QFileInfo(path), QStringLiteral("png"));
    }();
    return marker;
}

QImage ETImageListModel::iconFor(ETImage* image) const
{
    // A file still being written when its icon was made is whole by now:
    // its icon is made anew (the file is looked at once a second at most).
    if (QThread::currentThread() == thread())
        image->followFileOnDisk(1000);
    std::scoped_lock lock(m_iconCacheMutex);
    const QImage cached = m_iconCache.value(image);
    // A null picture means there is no entry, as only painted icons are stored.
    if (!cached.isNull())
        return cached;

    bool placeholder = false;
    // The background mode does not wait for decoding. When the data are not there yet, placeholder
    // is set; the picture's imageDataChanged later leads through itemChanged to a new request.
    const QImage picture = image->imageForSize(m_iconSize, Qt::SmoothTransformation, Qt::KeepAspectRatio,
                                               BACKGROUND_HIGH, 0, nullptr, &placeholder);
    // A picture that gives nothing at all still gets an empty square.
    const int side = picture.isNull() ? m_iconSize.width() : std::max(picture.width(), picture.height());
    // The icon is square, with the picture centred: one of 160 x 120 gets a side of 160 and starts
    // 20 pixels down. A square also keeps its size under quarter turns.
    QImage icon(side, side, QImage::Format_RGB32);
    icon.fill(Qt::white);
    {
        QPainter painter(&icon);
        if (!picture.isNull())
            painter.drawImage((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
        if (isImageMarked(image)) {
            const QImage marker = inFotoBookIcon();
            if (marker.isNull()) {
                painter.setPen(Qt::red);
                painter.drawLine(20, 0, 0, 20);
            } else if (marker.width() < m_iconSize.width()) {
                // A marker as wide as the icon or wider is left out, as it would cover the
                // picture.
                painter.drawImage(0, 0, marker);
            }
        }
        if (image->isBroken()) {
            painter.setPen(Qt::red);
            painter.drawText(QPoint(20, 20), tr("Defekt"));
        }
        if (image == m_highlightedImage) {
            painter.setPen(QPen(Qt::darkGreen, 4.0));
            painter.setBrush(Qt::NoBrush);
            // The pen is 4 wide and centred on the rectangle, so the inset of 2 keeps the frame
            // inside: with a side of 100 the left line covers 0 to 4 and the right one 96 to 100.
            painter.drawRect(QRectF(2, 2, side - 4, side - 4));
        }
    }
    const int turns = m_quarterTurns.value(image, 0);
    if (turns != 0)
        icon = icon.transformed(QTransform().rotate(90.0 * turns));
    // A placeholder is not kept, so the real icon is built once the
    // picture's data have arrived.
    if (!placeholder)
        m_iconCache.insert(image, icon);
    return icon;
}

QString ETImageListModel::toolTipFor(ETImage* image) const
{
    const QSize size = image->size();
    // Day and month names are German whatever the system's language, to match the text around
    // them.
    const QString date =
        QLocale(QLocale::German).toString(image->dateTime(), QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
    QString text = tr("Abmessungen: %2 x %3\nDateiname: %1\nBild aufgenommen am: %4")
                       .arg(image->fileInfo().fileName())
                       .arg(size.width())
                       .arg(size.height())
                       .arg(date);
    if (m_flags & ETImageListModelDraggable)
        text += tr("\n(Doppelklick zum Vergrößern und bearbeiten)");
    if (isImageMarked(image))
        text += tr("\nBilder mit grünem Haken werden übernommen");
    return text;
}

void ETImageListModel::connectImage(ETImage* image)
{
    // Queued, so the slot runs later from the event loop of the model's thread and not inside the
    // code that emits. Unique, because a picture may be connected again while it is still
    // connected, for instance by replaceImage.
    connect(image, &ETImage::imageDataChanged, this, &ETImageListModel::imageDataChanged,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(image, &ETAbstractItem::itemChanged, this, &ETImageListModel::itemChanged, Qt::UniqueConnection);
}

void ETImageListModel::disconnectImage(ETImage* image)
{
    if (!image)
        return;
    disconnect(image, &ETImage::imageDataChanged, this, &ETImageListModel::imageDataChanged);
    disconnect(image, &ETAbstractItem::itemChanged, this, &ETImageListModel::itemChanged);
}

void ETImageListModel::resetModel()
{
    beginResetModel();
    endResetModel();
}

void ETImageListModel::dropCachedIcon(ETImage* image)
{
    std::scoped_lock lock(m_iconCacheMutex);
    m_iconCache.remove(image);
}

void ETImageListModel::imageDataChanged(ETImage* image, ETImageCacheSizeDescription)
{
    itemChanged(image);
}

void ETImageListModel::itemChanged(ETAbstractItem* item)
{
    auto* image = qobject_cast<ETImage*>(item);
    if (!image)
        return;
    // Done even when the picture has no row here: resultPictureData can cache icons of pictures
    // outside the list.
    dropCachedIcon(image);
    const QModelIndex index = indexOfImage(image);
    if (index.isValid())
        emit dataChanged(index, index);
}

// The size is set before the reset, which empties the icon cache and makes the views ask again;
// icons are then painted at the new size.
void ETImageListModel::resizeIcons(int newSize)
{
    m_iconSize = QSize(newSize, newSize);
    emit iconsResized(m_iconSize);
    resetModel();
}

void ETImageListModel::reloadLastLoadedDirectory()
{
    if (!m_lastLoadedDirectory.isEmpty())
        loadDirectory(m_lastLoadedDirectory);
}

void ETImageListModel::sortByDate()
{
    // Sorting goes through setImages, so receivers get imageRemoved and then imageAdded for the
    // pictures. Quarter turns are kept, as they hang on the picture and not on the row.
    setImages(ETImageList::sorted(m_images, true), false);
}

void ETImageListModel::sortByName()
{
    setImages(ETImageList::sorted(m_images, false), false);
}

void ETImageListModel::loadDirectoryNow()
{
    ETImageList images;
    // An empty path (an unresolvable folder of the tree) lists nothing, not
    // the working folder.
    if (!m_directoryToLoad.isEmpty()) {
        const QDir folder(m_directoryToLoad);
        if (folder.exists()) {
            const QStringList paths = ETPlatformIndependent::instance()->findFiles(
                folder, ETImageLoader::fileFilters(), false, false);
            for (const QString& path : paths)
                if (ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(path), QUrl()))
                    images << image;
            // Shown again: a file changed since is shown as it is now.
            for (ETImage* image : std::as_const(images))
                image->followFileOnDisk();
        }
    }
    // Must be set before findLeftOutFiles and watchLoadedFolder, which work on this path and not
    // on the one to load.
    m_lastLoadedDirectory = m_directoryToLoad;
    m_damagedFiles.clear();
    setImages(images, false);
    findLeftOutFiles();
    watchLoadedFolder();
}

void ETImageListModel::findLeftOutFiles()
{
    QStringList unsupported;
    const QDir folder(m_lastLoadedDirectory);
    if (!m_lastLoadedDirectory.isEmpty() && folder.exists()) {
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
            const QString suffix = file.suffix().toLower();
            // Only files known as pictures are named, so a text file in the folder is not
            // reported. The set holds lower-case suffixes, the loaders are asked in upper case.
            if (pictureSuffixes().contains(suffix) && !ETImageLoader::hasLoaderForSuffix(suffix.toUpper()))
                unsupported << file.fileName();
        }
    }
    QStringList damaged;
    // Damaged files are noted by handleBrokenImage; here the names whose file has since left the
    // folder are dropped.
    for (const QString& name : std::as_const(m_damagedFiles))
        if (folder.exists(name))
            damaged << name;
    if (unsupported == m_unsupportedFiles && damaged == m_damagedFiles)
        return;
    m_unsupportedFiles = unsupported;
    m_damagedFiles = damaged;
    emit leftOutFilesChanged();
}

QString ETImageListModel::leftOutText() const
{
    // One line for each reason that applies, and an empty text when nothing was left out.
    QStringList lines;
    if (!m_unsupportedFiles.isEmpty())
        lines << tr("Nicht angezeigt, weil ihr Dateiformat nicht verwendet werden kann: %1")
                     .arg(m_unsupportedFiles.join(QStringLiteral(", ")));
    // A picture of more pixels than the program decodes is whole, only too
    // large: it is named as such, not as damaged.
    QStringList damaged;
    QStringList tooLarge;
    const QDir folder(m_lastLoadedDirectory);
    for (const QString& name : m_damagedFiles)
        (ETImageLoader::isTooLarge(folder.absoluteFilePath(name)) ? tooLarge : damaged) << name;
    if (!tooLarge.isEmpty())
        lines << tr("Nicht angezeigt, weil sie zu groß sind (mehr als %1 Megapixel): %2")
                     .arg(ETImageLoader::largestPicturePixels() / 1000000)
                     .arg(tooLarge.join(QStringLiteral(", ")));
    if (!damaged.isEmpty())
        lines << tr("Nicht angezeigt, weil sie beschädigt sind oder nicht gelesen werden können: %1")
                     .arg(damaged.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}

void ETImageListModel::watchLoadedFolder()
{
    if (m_folderWatcher) {
        const QStringList watched = m_folderWatcher->directories();
        // The toolkit warns when it is given an empty list.
        if (!watched.isEmpty())
            m_folderWatcher->removePaths(watched);
    }
    // A change still waiting belongs to the folder watched before, or is already in the listing
    // just made.
    m_diskTimer.stop();
    m_folderContentChanged = false;
    if (m_lastLoadedDirectory.isEmpty() || !QFileInfo(m_lastLoadedDirectory).isDir())
        return;
    if (!m_folderWatcher) {
        m_folderWatcher = new QFileSystemWatcher(this);
        connect(m_folderWatcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
            // The flag tells a change in the loaded folder from one in a folder above it. Either
            // restarts the timer, so files arriving every 50 ms lead to a single pass, 200 ms
            // after the last.
            if (QDir::cleanPath(path) == QDir::cleanPath(QFileInfo(m_lastLoadedDirectory).absoluteFilePath()))
                m_folderContentChanged = true;
            m_diskTimer.start(200);
        });
    }
    // The folder itself, and those above it: a folder above renamed takes
    // the loaded one along without a word to the folder itself.
    QStringList folders;
    // Climbs until a folder is its own parent, which is the root: /a/b gives /a/b, /a and /.
    for (QString path = QDir::cleanPath(QFileInfo(m_lastLoadedDirectory).absoluteFilePath());;) {
        folders << path;
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    m_folderWatcher->addPaths(folders);
}

void ETImageListModel::followFolderOnDisk()
{
    // A load that is already waiting will list its folder afresh and set up the watching again.
    if (m_lastLoadedDirectory.isEmpty() || m_loadTimer.isActive())
        return;
    const bool folderThere = QFileInfo(m_lastLoadedDirectory).isDir();
    // A change above the folder matters only when it took the folder away.
    if (folderThere && !m_folderContentChanged)
        return;
    m_folderContentChanged = false;
    // Collected first and removed after the loop, since removeImages alters the list being walked.
    ETImageList gone;
    for (ETImage* image : std::as_const(m_images)) {
        if (!image)
            continue;
        // One look at each file tells both whether it is still there and
        // whether it changed.
        const QFileInfo file(image->absoluteFilePath());
        if (!file.exists())
            gone << image;
        else
            image->followFileOnDisk(file);
    }
    if (!gone.isEmpty())
        removeImages(gone);
    if (!folderThere) {
        // Renamed or deleted: no row may stay that names a file in it.
        if (!m_images.isEmpty())
            setImages(ETImageList(), false);
        findLeftOutFiles();
        watchLoadedFolder();
        return;
    }
    // Comes before the search for new files: it forgets damaged files that are gone, so that
    // m_damagedFiles is up to date for the test below.
    findLeftOutFiles();
    ETImageList added;
    const QStringList paths = ETPlatformIndependent::instance()->findFiles(
        QDir(m_lastLoadedDirectory), ETImageLoader::fileFilters(), false, false);
    for (const QString& path : paths) {
        ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(path), QUrl());
        // A file found damaged stays out until the folder is loaded again.
        if (image && !m_images.contains(image) && !m_damagedFiles.contains(QFileInfo(path).fileName()))
            added << image;
    }
    if (!added.isEmpty())
        addImages(added, false);
}

void ETImageListModel::loadDirectory(const QString& dir)
{
    // Each call starts the wait again, so moving quickly through a folder tree loads only the last
    // stop: calls at 0, 100 and 150 ms give one load at about 350 ms.
    m_loadTimer.stop();
    m_directoryToLoad = dir;
    m_loadTimer.start(200);
}

void ETImageListModel::loadDirectoryImmediately(const QString& dir)
{
    // A waiting load would otherwise list this same folder a second time.
    m_loadTimer.stop();
    m_directoryToLoad = dir;
    loadDirectoryNow();
}

void ETImageListModel::clearCache()
{
    std::scoped_lock lock(m_iconCacheMutex);
    m_iconCache.clear();
}

void ETImageListModel::removeCachedImages(const QModelIndex& start, const QModelIndex& end)
{
    // Happens when dataChanged was emitted for a picture without a row. Otherwise the end row is
    // included, as the toolkit defines the signal.
    if (!start.isValid())
        return;
    std::scoped_lock lock(m_iconCacheMutex);
    for (int row = start.row(); row <= end.row(); ++row)
        if (ETImage* image = imageAt(index(row, 0)))
            m_iconCache.remove(image);
}

void ETImageListModel::clearAndDeleteImageList(bool del)
{
    beginResetModel();
    for (ETImage* image : std::as_const(m_images))
        disconnectImage(image);
    const ETImageList old = m_images;
    // Emptied before anything is deleted, so the list never holds a pointer to a deleted picture.
    m_images.clear();
    m_highlightedImage = nullptr;
    m_quarterTurns.clear();
    if (del) {
        // Pictures the item registry hands out stay alive for every other
        // list and the registry itself; only unregistered ones are deleted.
        const QSet<ETImage*> unique(old.begin(), old.end());
        // The set guards against deleting a picture twice if it stood in two rows. A picture
        // counts as registered only if the registry gives this very object for its file; another
        // object for the same path does not protect it.
        for (ETImage* image : unique)
            if (ETItemRegistry::instance()->imageForPath(image->fileInfo()) != image)
                delete image;
    }
    endResetModel();
    emit countImagesChanged();
    emit modelHasContent(false);
}

void ETImageListModel::clearAndDeleteImageList()
{
    clearAndDeleteImageList(true);
}

void ETImageListModel::handleBrokenImage(const QString& absoluteFilePath)
{
    qWarning().noquote()
        << QStringLiteral("ETImageListModel::handleBrokenImage(%1) files is broken.").arg(absoluteFilePath);
    for (ETImage* image : std::as_const(m_images)) {
        if (image->absoluteFilePath() == absoluteFilePath) {
            // Alters the list the loop is walking, so the method must return before the next step
            // of the loop.
            removeImages(ETImageList{image});
            // A picture of the loaded folder that cannot be read is named
            // where the list says what it leaves out.
            const QFileInfo file(absoluteFilePath);
            const QString loaded = QDir::cleanPath(QFileInfo(m_lastLoadedDirectory).absoluteFilePath());
            // Only files directly in the loaded folder are noted, since the names are kept without
            // a path. A broken picture from elsewhere just loses its row.
            if (!m_lastLoadedDirectory.isEmpty() && QDir::cleanPath(file.absolutePath()) == loaded
                && !m_damagedFiles.contains(file.fileName())) {
                m_damagedFiles << file.fileName();
                m_damagedFiles.sort();
                emit leftOutFilesChanged();
            }
            return;
        }
    }
}
