/*
 * Saves the document under a path fixed at the first call, replacing picture references by way of
 * two maps from area to prepared file, and then declares the saved copy. The picture jobs have to
 * be finished before the preparation runs, because it looks for their files on disk.
 */
#include "ETOptimizeJobQptFile.h"

#include "ETImageDiskHandlingPool.h"
#include "ETItemFotoBookLoader.h"
#include "ETOptimizeJobImageAbstractArea.h"

ETOptimizeJobQptFile::ETOptimizeJobQptFile(ETPhotoFunModel* document,
                                           const QList<ETOptimizeJobImageAbstractArea*>& pictureJobs)
    : myDocument(document)
    , myPictureJobs(pictureJobs)
{
}

ETOptimizeJobQptFile::~ETOptimizeJobQptFile() = default;

QFileInfo ETOptimizeJobQptFile::copyFile()
{
    // Once the copy exists, a second request to the pool could return a different name, and the
    // declaration would then point past the saved file.
    if (myPath.isEmpty()) {
        ETImageDiskHandlingPool* pool = ETImageDiskHandlingPool::instance();
        const QDir folder(pool->orderFolder().canonicalPath());
        myPath = pool->uniqueFileInfo(QFileInfo(folder, QStringLiteral("data.qpt"))).absoluteFilePath();
    }
    return QFileInfo(myPath);
}

bool ETOptimizeJobQptFile::prepareHeavyStuff()
{
    if (!myDocument)
        return false;
    // Only files a picture job really left behind: a broken job keeps none,
    // and the copy must not name a file that is not there.
    ETPreparedFileMap pictures;
    ETPreparedFileMap masks;
    for (ETOptimizeJobImageAbstractArea* job : std::as_const(myPictureJobs)) {
        if (!job || job->isBroken())
            continue;
        const QFileInfo picture(job->imageFile().absoluteFilePath());
        if (picture.exists())
            pictures.insert(job->area(), picture.absoluteFilePath());
        // Picture and mask are looked up independently, so an area whose job left no mask still
        // gets its picture entry.
        const QFileInfo mask(job->maskFile().absoluteFilePath());
        if (mask.exists())
            masks.insert(job->area(), mask.absoluteFilePath());
    }
    return ETItemFotoBookLoader::instance()->saveFotoBook(copyFile(), myDocument, pictures.isEmpty() ? nullptr : &pictures,
                                                          masks.isEmpty() ? nullptr : &masks, QStringLiteral("."));
}

void ETOptimizeJobQptFile::buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill&)
{
    const QFileInfo file = copyFile();
    // The part is written even when saving failed; QFileInfo then reports a size of 0.
    QDomElement part = createPartElement(doc, parent, partCounter, QStringLiteral("metafile"), 0, -1);
    part.setAttribute(QStringLiteral("filename"), partFileName(file));
    part.setAttribute(QStringLiteral("filesize"), QFileInfo(file.absoluteFilePath()).size());
}
