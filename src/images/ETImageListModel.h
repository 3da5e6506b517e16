// The list model behind every picture list of the program (current folder,
// clipboard, search results, photo-book contents, assistant pool, DVD
// slideshow, online results): an ordered list of shared pictures, the
// delayed loading of a folder, the square icons the views show (thumbnail,
// turn marks, broken mark, photo-book marker, highlight frame), sorting and
// the drag data of pictures. GUI thread only; the icon cache has its own
// mutex because icons may be asked for while picture data arrive.
#pragma once

#include "ETImageCacheSizeDescription.h"
#include "ETImageList.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QTimer>

#include <mutex>

class ETAbstractItem;
class ETImage;
class QFileSystemWatcher;

enum ETImageListModelFlag {
    ETImageListModelAcceptsDrops = 1,
    ETImageListModelDraggable = 2,
    ETImageListModelDragMoves = 4,
    ETImageListModelFlag8 = 8,
};

class ETImageListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The role that answers the picture pointer.
    static constexpr int ImageRole = 66;

    explicit ETImageListModel(int flags, QObject* parent = nullptr);
    ~ETImageListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // The pictures of the rows, without duplicates, in list order.
    virtual ETImageList imagesOfIndexes(const QModelIndexList& indexes) const;
    virtual void removeImages(const ETImageList& images);
    virtual void turnClockwise(const ETImageList& images);
    virtual void turnAntiClockwise(const ETImageList& images);
    virtual QModelIndex indexOfImage(ETImage* image) const;
    virtual bool isImageMarked(ETImage* image) const;

    void loadFiles(const QStringList& paths);
    void setImages(const ETImageList& images, bool quiet);
    void addImages(const ETImageList& images, bool quiet);
    void insertImages(const ETImageList& images, const QModelIndex& at);
    // Removes the picture's row and, with deleteFile, its file. False (and
    // the row stays) when the file could not be deleted.
    bool removeImage(ETImage* image, bool deleteFile);
    void replaceImage(int row, ETImage* newImage);
    void replaceImage(ETImage* oldImage, ETImage* newImage);

    // The picture of a row (null for rows without one).
    virtual ETImage* imageAt(const QModelIndex& index) const;
    ETImage* imageAt(int row) const;
    QDateTime dateTimeAt(int row) const;
    const ETImageList& images() const { return m_images; }

    int modelFlags() const { return m_flags; }
    QSize iconSize() const { return m_iconSize; }
    QString lastLoadedDirectory() const { return m_lastLoadedDirectory; }
    // The files of the loaded folder that the list leaves out, by name: the
    // pictures of a format the program does not use (TIFF, GIF, ...), and
    // those found damaged or unreadable. A text saying which and why, empty
    // when none is left out.
    QStringList unsupportedFiles() const { return m_unsupportedFiles; }
    QStringList damagedFiles() const { return m_damagedFiles; }
    QString leftOutText() const;
    // Pending display turn of a picture in quarter turns clockwise (0..3).
    int quarterTurns(ETImage* image) const { return m_quarterTurns.value(image, 0); }
    // Every pending turn (picture → quarter turns); replacing them redraws
    // the icons.
    QHash<ETImage*, int> quarterTurns() const { return m_quarterTurns; }
    void setQuarterTurns(const QHash<ETImage*, int>& turns);
    ETImage* highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(ETImage* image);
    // The highlighted picture is the cover of a DVD slideshow; a null
    // picture changes nothing.
    ETImage* coverImage() const { return m_highlightedImage; }
    void setCoverImage(ETImage* image) { setHighlightedImage(image); }
    bool showBookMarker() const { return m_showBookMarker; }
    void setShowBookMarker(bool show) { m_showBookMarker = show; }

    // The photo-book marker "icons/shared/image_in_fotobook.png", read once;
    // a null image when it cannot be read.
    static QImage inFotoBookIcon();

signals:
    void iconsResized(QSize size);
    void countImagesChanged();
    void modelHasContent(bool hasContent);
    void imageAdded(ETImage* image);
    void imageRemoved(ETImage* image);
    void imagePositionRemoved(int row);
    // The files left out of the loaded folder changed (leftOutText).
    void leftOutFilesChanged();

public slots:
    void addImage(ETImage* image);
    void imageDataChanged(ETImage* image, ETImageCacheSizeDescription sizeClass);
    void itemChanged(ETAbstractItem* item);
    void resizeIcons(int newSize);
    void reloadLastLoadedDirectory();
    void sortByDate();
    void sortByName();
    void loadDirectoryNow();
    void loadDirectory(const QString& dir);
    void loadDirectoryImmediately(const QString& dir);
    void clearCache();
    void removeCachedImages(const QModelIndex& start, const QModelIndex& end);
    void clearAndDeleteImageList(bool del);
    void clearAndDeleteImageList();
    void handleBrokenImage(const QString& absoluteFilePath);

protected:
    // A tip of plain lines (titles and places from an online service): one
    // the toolkit would read as markup is escaped, so it shows as written.
    static QString plainToolTip(const QString& tip);
    // What an online service's result picture shows beside its text and
    // tip: the icon, the small font, room for the caption, the picture.
    QVariant resultPictureData(ETImage* image, int role) const;
    // The icon of a picture, from the cache or built now.
    QImage iconFor(ETImage* image) const;
    QString toolTipFor(ETImage* image) const;
    void connectImage(ETImage* image);
    void disconnectImage(ETImage* image);
    void resetModel();
    void dropCachedIcon(ETImage* image);
    // Adds quarter clockwise turns (3 turns back by one) to each picture.
    void turn(const ETImageList& images, int quarters);

    ETImageList m_images;

private slots:
    // The loaded folder (or a folder above it) changed on disk outside the
    // program: rows of files that are gone leave, pictures of new files are
    // added at the end; a folder renamed or deleted leaves no row behind.
    void followFolderOnDisk();

private:
    QSize m_iconSize{70, 70};
    QString m_lastLoadedDirectory;
    int m_flags = 0;
    QString m_directoryToLoad;
    QTimer m_loadTimer;
    // Watches the loaded folder and the folders above it; made with the
    // first folder loaded.
    QFileSystemWatcher* m_folderWatcher = nullptr;
    QTimer m_diskTimer;
    // Set when the loaded folder itself changed (not only one above it).
    bool m_folderContentChanged = false;
    void watchLoadedFolder();
    QStringList m_unsupportedFiles;
    QStringList m_damagedFiles;
    // Finds the picture files of the loaded folder of a format without a
    // loader; damaged ones whose files are gone are forgotten.
    void findLeftOutFiles();
    mutable QHash<ETImage*, QImage> m_iconCache;
    mutable std::mutex m_iconCacheMutex;
    QHash<ETImage*, int> m_quarterTurns;
    ETImage* m_highlightedImage = nullptr;
    bool m_showBookMarker = true;
};
