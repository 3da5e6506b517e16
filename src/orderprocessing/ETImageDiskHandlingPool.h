// The one implementation of the order folder and the order file names. It
// adds to the names and counters of ETImageDiskHandling the order folder:
// "kvb" in the private work folder on disk (mode 0700), or the folder set with
// setDirectory while the jobs of a CD order sent by mail write into its
// sub-folder. Collision-free names come from the unique-file-name service, so
// a name handed out stays reserved until the processing screen empties the
// order folder for the next order. The work folder belongs to this run of
// the program alone (ETPlatformUnix::runFolder): a second copy running at
// once has its own.
//
// The order thread switches the folder while it runs and the jobs read it on
// the same thread; the GUI does not use the order folder meanwhile, so the
// folder needs no lock.
#pragma once

#include "ETImageDiskHandling.h"

class ETImageDiskHandlingPool : public ETImageDiskHandling
{
public:
    // The one pool, created on first use.
    static ETImageDiskHandlingPool* instance();

    ~ETImageDiskHandlingPool() override;

    QFileInfo uniqueFileInfo(const QFileInfo& file) override;
    QFileInfo uniqueFileInfo(const QString& name) override;
    QDir orderFolder() override;
    void resetDirectory() override;
    void setDirectory(const QDir& dir) override;
    // Whether a folder is set (else the default order folder applies).
    bool isDirectorySet() const { return myDirectorySet; }

    // "kvb" in the private work folder on disk, whether or not a folder is set;
    // created (mode 0700) when missing.
    QDir defaultOrderFolder() const;
    // Its path, without creating it (the program removes it at quit).
    static QString defaultOrderFolderPath();

protected:
    ETImageDiskHandlingPool();

private:
    bool myDirectorySet = false;
    QDir myDirectory;
};
