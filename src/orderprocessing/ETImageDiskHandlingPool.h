// Names and places the files of an order and of pictures the program makes
// itself. Two process-wide counters: the item-number counter, from which
// every item made with id -1 takes its number, and the new-file counter for
// pictures written into the private work folder. Both start at 0 and are
// never reset; they are atomic because pictures are also made on worker
// threads.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <atomic>

class ETImageDiskHandlingPool
{
public:
    // The one pool, created on first use.
    static ETImageDiskHandlingPool* instance();

    virtual ~ETImageDiskHandlingPool();

    // The file named numberName(number) + "." + extension in the picture
    // folder (the private work folder until order folders exist).
    virtual QFileInfo fileInfo(int number, const QString& extension);
    // numberName(number) + ".jpg": 1 gives "00000001.jpg".
    virtual QString jpegName(int number);
    // Increments the item-number counter and returns it (1 on the first call).
    virtual int nextNumber();
    // The number with at least 8 digits, filled with leading zeros.
    virtual QString numberName(int number);
    // "%1.%2": the number without leading zeros, a point, the extension.
    virtual QString fileName(int number, const QString& extension);

    // The first file "<n>.<extension>" in the folder that does not exist,
    // counting on with the new-file counter.
    QFileInfo newFileIn(const QDir& dir, const QString& extension);
    // As newFileIn, but the file is created empty and exclusively (mode
    // 0600), so two callers never get the same file; a name taken in the
    // meantime counts on. An empty file info when the folder cannot take a
    // new file.
    QFileInfo createNewFileIn(const QDir& dir, const QString& extension);

protected:
    ETImageDiskHandlingPool();

private:
    std::atomic<int> m_itemNumber{0};
    std::atomic<int> m_fileNumber{0};
};
