// The process-wide directory of picture items: one ETImage per picture file
// (keyed by its absolute path), pictures by the address they were fetched
// from, previews registered for an address as masters of the full
// pictures, items by number, and pictures computed in memory turned into
// files. The registry owns the pictures it creates and never deletes one
// while the program runs.
//
// Used from the GUI thread and from worker threads: one recursive mutex
// guards every table and is held for a whole get-or-create, so two threads
// asking for the same new file get the same picture.
#pragma once

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include <mutex>

class ETAbstractItem;
class ETImage;
class ETMetaData;

class ETItemRegistry : public QObject
{
    Q_OBJECT

public:
    // Created on the first call, from any thread.
    static ETItemRegistry* instance();

    // The picture of the file: the registered one (the address is then
    // ignored), else a new one when the file exists (stored by number, path
    // and a valid address; a master registered for the address becomes its
    // master); null for a missing file, and nothing is stored. A file
    // changed on the disk since it was read is read anew: the registered
    // picture follows it, or, when it shows from a copy made before the
    // change, the file gets a new picture in its place.
    ETImage* imageForFile(const QFileInfo& file, const QUrl& source = QUrl());
    // The registered picture of the file's absolute path, or null.
    ETImage* imageForPath(const QFileInfo& file);
    // Stores the picture under the file's absolute path (replacing).
    void registerPath(const QFileInfo& file, ETImage* image);
    // registerPath with the picture's current file.
    void registerImage(ETImage* image);
    // Drops every path stored for the picture but its own file's (the one
    // it was made for): a copy it showed from before (a project's picture
    // folder) is a picture of its own again, found as the file it is.
    void forgetCopiesOf(ETImage* image);
    // Stores the item under its id; null is ignored.
    void registerItem(ETAbstractItem* item);
    ETAbstractItem* itemForId(int id);
    // Stores the picture under a valid address; others store nothing.
    void registerUrl(const QUrl& source, ETImage* image);
    ETImage* imageForUrl(const QUrl& source);
    // The preview an online service registered for the address of a full
    // picture; it becomes the master of the picture made for that address.
    void registerMaster(const QUrl& source, ETImage* preview);
    ETImage* masterForUrl(const QUrl& source);

    // Writes the picture into a new file of the private work folder ("<n>.png"
    // when the picture or the master has an alpha channel, else "<n>.jpg"),
    // with a copy of the metadata when given, and returns a new picture for
    // it that is not registered: the caller owns it. With a master, the new
    // picture takes over the master's tags (but the written pixel size and
    // upright orientation) and the master becomes its master. path, when
    // given, receives the new file's absolute path. Null when the file could
    // not be written.
    ETImage* createImage(const QImage& image, ETImage* master, ETMetaData* metaData, QString* path);

public slots:
    // Clears the book references of every registered picture.
    void clearImageRefCountInFotoBook();

private:
    ETItemRegistry();

    // Whether the file at path is no longer what the registered picture
    // shows (see imageForFile); a picture showing from the file follows it.
    static bool replacedOnDisk(ETImage* known, const QString& path);

    std::recursive_mutex m_mutex;
    QHash<int, ETAbstractItem*> m_itemsById;
    QHash<QString, ETImage*> m_imagesByPath;
    QMap<QUrl, ETImage*> m_imagesByUrl;
    QMap<QUrl, ETImage*> m_mastersByUrl;
};
