/*
 * Sorts the pictures, then cuts the sorted row into clusters in a single pass. Outside folder mode
 * the capture times are loaded first, because both the sorting and the cutting depend on them.
 * Month mode fills twelve fixed clusters; the other modes share one loop that compares each
 * picture with the one before it and differ only in the test that opens a new cluster. The sorted
 * pictures stay in the generator, and the loop walks them by iterator, so that list must not
 * change during a run.
 */
#include "ETClusterGenerator.h"

#include "ETAutoJobSet.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETLoadExifBackgroundJob.h"
#include "ETProgressDisplay.h"

#include <QDir>

#include <cstdlib>

namespace {

// The capture-time job of one part of the pictures; it skips its work when
// the user cancelled before a worker took it.
class ETClusterGeneratorExifJob : public ETLoadExifBackgroundJob
{
public:
    ETClusterGeneratorExifJob(const QList<ETImage*>& images, const std::atomic<bool>* stop)
        : ETLoadExifBackgroundJob(images)
        , m_stop(stop)
    {
    }
    bool mayRun() override { return !m_stop->load(); }

private:
    // Not owned: the flag belongs to the job set, which has to outlive the job's use of it.
    const std::atomic<bool>* const m_stop;
};

// The result is always 1 to 12, January when no date is known, so the caller can index the month
// list with it unchecked.
int etClusterMonthOf(ETImage* image)
{
    QDate date = image->dateTime().date();
    if (!date.isValid())
        date = image->fileInfo().lastModified().date();
    return date.isValid() ? date.month() : 1;
}

} // namespace

ETClusterList* ETClusterGenerator::generate(const ETImageList& images, int mode, ETProgressDisplay* progress)
{
    auto* list = new ETClusterList(mode);
    m_images.clear();
    ETImageList pictures;
    // Null entries are dropped here because later steps dereference the pictures unchecked.
    for (ETImage* image : images)
        if (image)
            pictures << image;
    if (pictures.isEmpty())
        return list;
    if (mode != 4 && !loadExifData(pictures, progress))
        return list;
    if (progress && progress->wasCanceled())
        return list;
    m_images = ETImageList::sorted(pictures, mode != 4);
    if (mode == 1) {
        clusterByMonth(list);
    } else {
        if (progress)
            progress->setProgress(0);
        // The first picture gets its cluster up front, since the loop compares each new picture
        // with the last item of a cluster that is not empty.
        auto* first = new ETCluster(list);
        new ETClusterItem(m_images.first(), first);
        ETImageList::const_iterator position = m_images.cbegin() + 1;
        if (mode == 4)
            clusterByFolder(first, position, progress);
        else
            clusterByTimeGap(first, position, progress, mode == 2 ? 432000 : 600);
    }
    list->dumpAll();
    return list;
}

bool ETClusterGenerator::loadExifData(const ETImageList& images, ETProgressDisplay* progress)
{
    if (progress) {
        progress->setLabelText(tr("Bilder sortieren..."));
        progress->setMaximum(int(images.size()));
        progress->setProgress(0);
    }
    ETAutoJobSet jobs;
    const int count = int(images.size());
    // The last job also takes the remainder: 10 pictures give 2, 2, 2 and 4; with 3 pictures the
    // part is 0 and only the last job is made, with all three.
    const int part = count / 4;
    for (int k = 0; k < 4; ++k) {
        const int first = k * part;
        const int length = k < 3 ? part : count - first;
        if (length > 0)
            jobs.add(new ETClusterGeneratorExifJob(images.mid(first, length), jobs.stopFlag()));
    }
    return jobs.wait(progress);
}

void ETClusterGenerator::clusterByMonth(ETClusterList* list)
{
    QList<ETCluster*> months;
    for (int month = 1; month <= 12; ++month) {
        auto* cluster = new ETCluster(list);
        cluster->month = month;
        months << cluster;
    }
    for (ETImage* image : std::as_const(m_images))
        new ETClusterItem(image, months.at(etClusterMonthOf(image) - 1));
}

void ETClusterGenerator::clusterByTimeGap(ETCluster* cluster, ETImageList::const_iterator& position,
                                          ETProgressDisplay* progress, int limit)
{
    // The items keep the capture instants read here for the ranking.
    clusterWhere(cluster, position, progress, tr("Analyse des zeitlichen Ablaufs"),
                 [limit](const ETClusterItem* previous, const ETClusterItem* item) {
                     qint64 before = 0;
                     qint64 at = 0;
                     const bool previousDated = previous->captureInstant(&before);
                     // The undated pictures come last and share one cluster.
                     if (!item->captureInstant(&at))
                         return previousDated;
                     // The division drops the milliseconds, so a gap of 600.9 seconds counts as
                     // 600 and does not split at a limit of 600.
                     return previousDated && std::llabs((at - before) / 1000) > limit;
                 });
}

void ETClusterGenerator::clusterByFolder(ETCluster* cluster, ETImageList::const_iterator& position,
                                         ETProgressDisplay* progress)
{
    clusterWhere(cluster, position, progress, tr("Analyse der Dateinamen"),
                 [](const ETClusterItem* previous, const ETClusterItem* item) {
                     return item->fileInfo().absoluteDir() != previous->fileInfo().absoluteDir();
                 });
}

void ETClusterGenerator::clusterWhere(
    ETCluster* cluster, ETImageList::const_iterator& position, ETProgressDisplay* progress, const QString& label,
    const std::function<bool(const ETClusterItem*, const ETClusterItem*)>& splitsBefore)
{
    if (progress) {
        progress->setLabelText(label);
        progress->setProgress(0);
        progress->setMaximum(int(m_images.size()));
    }
    ETClusterList* list = cluster->clusterList;
    for (; position != m_images.cend(); ++position) {
        // Built without a cluster so that it does not append itself before the test has decided
        // where it belongs; the cluster and the listing are set by hand below.
        auto* item = new ETClusterItem(*position, nullptr);
        // The comparison is with the preceding picture, not the cluster's first: pictures eight
        // minutes apart stay together at a ten-minute limit, however long the series.
        if (splitsBefore(cluster->items.last(), item))
            cluster = new ETCluster(list);
        item->cluster = cluster;
        cluster->items.append(item);
        if (progress)
            progress->increaseProgress(1);
    }
}

qint64 ETClusterGenerator::timeDistance(ETImage* first, ETImage* second)
{
    if (!first || !second)
        return 0;
    const QDateTime a = first->dateTime();
    const QDateTime b = second->dateTime();
    if (!a.isValid() || !b.isValid())
        return 0;
    return std::llabs(a.secsTo(b));
}
