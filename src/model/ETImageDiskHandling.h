// Where program-made pictures, the cart and the files of an order go, and how
// program-made files are named. The document takes its item numbers and the
// names of the pictures it makes here; the order processing installs the one
// implementation that also knows the order folder (the program start and the
// tests' set-up install it). Until it is installed, the names and numbers
// work and there is no order folder.
//
// Two process-wide counters, both starting at 0 and never reset: the
// item-number counter (nextNumber) and the new-file counter (newFileIn).
// They are atomic because pictures are also made on worker threads, and they
// are shared by whatever implementation is installed.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

class ETImageDiskHandling
{
public:
    virtual ~ETImageDiskHandling();

    // The installed implementation, or the one without an order folder.
    static ETImageDiskHandling* instance();
    // Installs the implementation (not owned; it must outlive its use); null
    // restores the one without an order folder.
    static void install(ETImageDiskHandling* handling);

    // The file named numberName(number) + "." + extension in the picture folder.
    virtual QFileInfo fileInfo(int number, const QString& extension);
    // numberName(number) + ".jpg": 1 gives "00000001.jpg".
    virtual QString jpegName(int number);
    // Increments the item-number counter and returns it (1 on the first call).
    virtual int nextNumber();
    // The number with at least 8 digits, filled with leading zeros; longer
    // numbers are not cut.
    virtual QString numberName(int number);
    // "%1.%2": the number without leading zeros, a point, the extension.
    virtual QString fileName(int number, const QString& extension);
    // uniqueFileInfo of the file's name without its folder.
    virtual QFileInfo uniqueFileInfo(const QFileInfo& file) = 0;
    // A file of that name in the order folder, or a numbered variant when the
    // name is taken; a name handed out stays taken until the order folder is
    // emptied for the next order.
    virtual QFileInfo uniqueFileInfo(const QString& name) = 0;
    // The folder set with setDirectory, else the default order folder;
    // created (with missing parents) before it is returned.
    virtual QDir orderFolder() = 0;
    // The default order folder applies again.
    virtual void resetDirectory() = 0;
    // The order files go into dir until resetDirectory.
    virtual void setDirectory(const QDir& dir) = 0;
    // Pictures the program makes for the order and their small copies: two
    // work folders of the private temporary folder, removed at quit.
    virtual QString imageFolder() const;
    virtual QString thumbnailFolder() const;
    // The picture folder: the same as imageFolder.
    virtual QDir pictureFolder();
    // The persistent private folder of the cart, created when missing.
    virtual QDir cartFolder();

    // The first file "<n>.<extension>" in the folder that does not exist,
    // counting on with the new-file counter.
    QFileInfo newFileIn(const QDir& dir, const QString& extension);
    // As newFileIn, but the file is created empty and exclusively (mode
    // 0600), so two callers never get the same file; a name taken in the
    // meantime counts on. An empty file info when the folder cannot take a
    // new file.
    QFileInfo createNewFileIn(const QDir& dir, const QString& extension);
};
