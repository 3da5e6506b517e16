/*
 * Fixes one path for the log in the order folder, moves the log there during preparation and later
 * declares whatever file lies at that path, so the declaration has something to name once the move
 * has succeeded.
 */
#include "ETOptimizeJobLogFile.h"

#include "ETImageDiskHandlingPool.h"
#include "ETLogger.h"

ETOptimizeJobLogFile::ETOptimizeJobLogFile() = default;

ETOptimizeJobLogFile::~ETOptimizeJobLogFile() = default;

QFileInfo ETOptimizeJobLogFile::logFile()
{
    // Asking the pool again after the move could yield another, numbered name; the kept path makes
    // both steps mean one file.
    if (myPath.isEmpty())
        myPath = ETImageDiskHandlingPool::instance()->uniqueFileInfo(QStringLiteral("qpt.log")).absoluteFilePath();
    return QFileInfo(myPath);
}

bool ETOptimizeJobLogFile::prepareHeavyStuff()
{
    if (onCD())
        return true;
    // A log that cannot be moved stays in place; the order goes on without it.
    ETLogger::instance()->moveLogTo(logFile());
    return true;
}

void ETOptimizeJobLogFile::buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill&)
{
    const QFileInfo file = logFile();
    if (!file.exists())
        return;
    QDomElement part = createPartElement(doc, parent, partCounter, QStringLiteral("metafile"), 0, -1);
    part.setAttribute(QStringLiteral("filename"), partFileName(file));
    part.setAttribute(QStringLiteral("filesize"), file.size());
}
