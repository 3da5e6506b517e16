// The room an order run needs on disk, and what is free there. Before the
// order is prepared the processing screen compares a generous estimate of
// the prepared files (and of the order CD's image) with the free space of
// the folders they go to, so that a full disk is told as such, with the
// space needed, instead of failing halfway. The free-space figure comes
// from the file system unless a test sets its own.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class ETOrder;

class ETOrderSpace
{
public:
    // The bytes this user may still write in the folder's file system; -1
    // when it cannot be told.
    using FreeSpaceProvider = std::function<qint64(const QString& folder)>;
    static qint64 freeBytes(const QString& folder);
    // An empty function asks the file system again.
    static void setFreeSpaceProvider(FreeSpaceProvider provider);

    // What the orders' prepared files take at most: the pictures they use
    // (each once), a margin per page of a product for rendered pages and
    // text pages, and one per order for the log and the project copy.
    static qint64 preparedBytes(const QList<ETOrder*>& orders);
    // The image of an order CD holding that many prepared bytes: the files
    // and the pad file.
    static qint64 cdImageBytes(qint64 preparedBytes);
    // Whether two paths lie in one file system.
    static bool sameFileSystem(const QString& first, const QString& second);

    // A size as the user reads it ("1,5 GB").
    static QString sizeText(qint64 bytes);

    // Per page of a product and per order, on top of the pictures.
    static constexpr qint64 PageMargin = 4LL * 1024 * 1024;
    static constexpr qint64 OrderMargin = 8LL * 1024 * 1024;
    static constexpr qint64 PadFileBytes = 1024LL * 1024;
};
