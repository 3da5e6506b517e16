/*
 * Estimates the bytes an order run will write and asks the file system what is free. Paths are
 * first led back to an existing folder, since the file system can only be asked about one that is
 * there. The one shared state is the replaceable free-space source, guarded by a mutex.
 */
#include "ETOrderSpace.h"

#include "ETImage.h"
#include "ETImageList.h"
#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>

#include <mutex>

namespace {

struct OrderSpaceSeam
{
    std::mutex mutex;
    ETOrderSpace::FreeSpaceProvider provider;
};

OrderSpaceSeam& orderSpaceSeam()
{
    static OrderSpaceSeam seam;
    return seam;
}

// The nearest existing folder of a path: a target file may not exist yet.
QString orderSpaceExistingFolder(const QString& path)
{
    // With only /a existing, /a/b/c.txt goes to /a/b and then to /a, which is returned.
    QFileInfo info(path);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // The root is its own parent; without this stop a root that does not exist would loop
        // forever.
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

} // namespace

qint64 ETOrderSpace::freeBytes(const QString& folder)
{
    FreeSpaceProvider provider;
    {
        // The provider is copied under the lock and called outside it, so it may itself call
        // setFreeSpaceProvider() without a deadlock.
        std::scoped_lock lock(orderSpaceSeam().mutex);
        provider = orderSpaceSeam().provider;
    }
    if (provider)
        return provider(folder);
    const QStorageInfo storage(orderSpaceExistingFolder(folder));
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

void ETOrderSpace::setFreeSpaceProvider(FreeSpaceProvider provider)
{
    std::scoped_lock lock(orderSpaceSeam().mutex);
    orderSpaceSeam().provider = std::move(provider);
}

qint64 ETOrderSpace::preparedBytes(const QList<ETOrder*>& orders)
{
    qint64 bytes = 0;
    // Shared by all orders, so a picture used in two of them counts once.
    QSet<QString> counted;
    for (ETOrder* order : orders) {
        if (!order)
            continue;
        const QList<ETOrderItem*> lines = order->orderItems();
        bytes += OrderMargin;
        for (ETOrderItem* line : lines) {
            auto* product = dynamic_cast<ETItemPrintFun*>(line->orderableItem());
            // One order with a 10-page product and one 3 MiB picture on two lines gives 8 + 40 + 3
            // = 51 MiB.
            if (ETPhotoFunModel* model = product ? product->model() : nullptr)
                bytes += PageMargin * model->pageListModel()->count();
            for (ETImage* image : line->images()) {
                const QString path = image ? image->absoluteFilePath() : QString();
                if (path.isEmpty() || counted.contains(path))
                    continue;
                counted.insert(path);
                // A file that does not exist adds 0.
                bytes += QFileInfo(path).size();
            }
        }
    }
    return bytes;
}

qint64 ETOrderSpace::cdImageBytes(qint64 preparedBytes)
{
    return preparedBytes + PadFileBytes;
}

bool ETOrderSpace::sameFileSystem(const QString& first, const QString& second)
{
    const QStorageInfo a(orderSpaceExistingFolder(first));
    const QStorageInfo b(orderSpaceExistingFolder(second));
    // The mount point must match too: one device mounted at two places counts as two file systems.
    return a.isValid() && b.isValid() && a.device() == b.device() && a.rootPath() == b.rootPath();
}

QString ETOrderSpace::sizeText(qint64 bytes)
{
    // The traditional format divides by 1024 but writes kB, MB, GB: 1610612736 gives "1,5 GB"
    // whatever the system's locale.
    return QLocale(QLocale::German, QLocale::Germany).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}
