#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ETMetaData;
class QImage;
class QProgressDialog;

// File handling shared by many parts: copying and deleting files and folder
// trees, write permissions, whole-file reads and writes, and the scrambled
// form (".clp") in which SVG cliparts are kept. Stateless; usable from any
// thread.
class ETFileHandler
{
public:
    // What a folder copy reports to a progress display and how it learns
    // that the user cancelled. Every member may be empty.
    struct CopyProgress
    {
        std::function<void(int maximum)> setMaximum;
        std::function<void()> step;
        // Lets pending events run and answers whether the user cancelled.
        std::function<bool()> wasCanceled;
    };

    virtual ~ETFileHandler();

    bool mkpath(const QString& path);
    // The absolute path of the name in the folder; an empty text (and a
    // warning) when the name would lead outside the folder.
    QString absoluteFilePath(const QDir& folder, const QString& name);
    QFileInfo uniqueFileInfo(const QFileInfo& file);

    QByteArray readFile(const QFileInfo& file);

    // Reading a file of one of the program's private folders, where nothing
    // but the program's own regular files belongs: the name is opened
    // without following a symbolic link and without blocking (a FIFO or a
    // device answers at once), and only a regular file of at most maxBytes
    // is read, never more than that. Refused says why in why (German, for
    // the log).
    enum class PrivateRead { Read, Absent, Refused };
    static PrivateRead readPrivateFile(const QString& path, qint64 maxBytes, QByteArray* content, QString* why);
    // Makes way for writing a regular file at the name in such a folder: a
    // symbolic link, FIFO, socket or device standing there is removed (what
    // a link names stays untouched); false, with why, when a folder or
    // something that cannot be removed stands there.
    static bool clearForWriting(const QString& path, QString* why);
    // Replaces the file's content as a whole (nothing changes on failure).
    bool writeFile(const QFileInfo& file, const QByteArray& data);

    // true: no write permission for anybody; false: writable by the owner.
    void setReadOnly(const QFileInfo& file, bool readOnly);
    // The same for every entry directly in the folder (symbolic links are
    // left alone).
    void setReadOnly(const QDir& folder, bool readOnly);

    // Deletes every writable file directly in the folder.
    void removeFiles(const QDir& folder);
    // Deletes a folder tree. Symbolic links are removed, never followed; a
    // link given as the folder itself is removed as a link. Answers whether
    // everything went.
    bool removeDirectory(const QString& path);

    // Copies a file, replacing the target as a whole; true without copying
    // when both name the same file.
    bool copyFile(const QFileInfo& source, const QFileInfo& target);
    // Copies the files matching the filters, and every sub-folder except
    // "CVS" the same way; false as soon as the user cancels.
    bool copyDirectory(const QString& source, const QString& target, const QStringList& nameFilters,
                       QProgressDialog* progress = nullptr);
    bool copyDirectory(const QString& source, const QString& target, const QStringList& nameFilters,
                       const CopyProgress& progress);

    // Saves a picture: files ending in ".png" (any case) as PNG, all others
    // as JPEG. quality: 75 for order files, 100 for pictures the program
    // keeps. viaToolkit writes JPEGs in 8-bit indexed colour straight
    // through the toolkit's writer.
    bool saveImage(const QImage& image, const QFileInfo& file, ETMetaData* metaData, int quality, bool viaToolkit);
    // JPEG, or JPEG 2000 for the suffixes "j2k" and "jp2" (false where the
    // toolkit cannot write it). A file written empty counts as failed. A
    // JPEG written with a metadata record carries its source's EXIF block,
    // with the record's orientation and the written size.
    bool saveQImageAsJPEG(const QImage& image, const QFileInfo& file, ETMetaData* metaData, int quality,
                          bool viaToolkit);
    bool saveQImageAsPNG(const QImage& image, const QFileInfo& file, ETMetaData* metaData);

    // The first root that holds the folder, else the folder itself.
    QDir containingDir(const QDir& folder, const QList<QDir>& roots, bool* found);

    // The SVG bytes of a clipart. The first load turns the SVG file into its
    // scrambled ".clp" form and deletes the SVG file.
    QByteArray loadScrambledClipart(const QFileInfo& svgFile);
    static QFileInfo scrambledFileInfo(const QFileInfo& svgFile);
    static QByteArray scramble(const QByteArray& plain);
    static QByteArray unscramble(const QByteArray& scrambled);

private:
    int countFiles(const QString& source, const QString& target, const QStringList& nameFilters);
    bool copyFiles(const QString& source, const QString& target, const QStringList& nameFilters,
                   const CopyProgress& progress);
};
