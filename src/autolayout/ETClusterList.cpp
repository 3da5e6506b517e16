/*
 * Keeps clusters in page order and turns them into page records within a page budget. Gaps and
 * joins concern direct neighbours in the list, so the order of append() decides what can be merged
 * and which pages come first. fitToPageBudget() sets the join limit, joins small clusters and then
 * takes single pages away; createPages() hands out spare pages before it asks the clusters for
 * records. Both leave their changes in the clusters, so a later call starts from what an earlier
 * one left.
 */
#include "ETClusterList.h"

#include "ETAutoBackgroundPool.h"
#include "ETAutoBookSettings.h"
#include "ETAutoTemplateChooser.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETEditorAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETLogInfo.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageModification.h"
#include "ETProductType.h"
#include "ETProgressDisplay.h"
#include "ETPlatformIndependent.h"

#include <QDir>
#include <QFile>

#include <algorithm>

ETClusterList::ETClusterList(int mode)
    : mode(mode)
{
}

ETClusterList::~ETClusterList()
{
    // Cluster pointers handed out by previous(), clusterOf() and the other lookups die here with
    // the list.
    qDeleteAll(clusters);
}

// Takes ownership of the cluster and sets its back pointer to this list; null is ignored.
void ETClusterList::append(ETCluster* cluster)
{
    if (!cluster)
        return;
    cluster->clusterList = this;
    clusters.append(cluster);
}

int ETClusterList::indexOf(ETCluster* cluster) const
{
    return int(clusters.indexOf(cluster));
}

ETCluster* ETClusterList::previous(ETCluster* cluster) const
{
    const int index = indexOf(cluster);
    return index > 0 ? clusters.at(index - 1) : nullptr;
}

ETCluster* ETClusterList::next(ETCluster* cluster) const
{
    const int index = indexOf(cluster);
    // The test for index >= 0 matters: an unknown cluster has index -1, and -1 + 1 would otherwise
    // yield the first cluster as its neighbour.
    return index >= 0 && index + 1 < clusters.size() ? clusters.at(index + 1) : nullptr;
}

qint64 ETClusterList::distanceToPrevious(ETCluster* cluster) const
{
    ETCluster* before = previous(cluster);
    return before ? before->distanceTo(cluster) : 2000000000;
}

qint64 ETClusterList::distanceToNext(ETCluster* cluster) const
{
    ETCluster* after = next(cluster);
    return after ? cluster->distanceTo(after) : 2000000000;
}

QList<ETClusterItem*> ETClusterList::allItems() const
{
    QList<ETClusterItem*> result;
    for (const ETCluster* cluster : clusters)
        result += cluster->items;
    return result;
}

int ETClusterList::itemCount() const
{
    int count = 0;
    for (const ETCluster* cluster : clusters)
        count += int(cluster->items.size());
    return count;
}

ETImageList ETClusterList::taggedImages() const
{
    ETImageList result;
    for (const ETCluster* cluster : clusters)
        result += cluster->taggedImages();
    return result;
}

ETCluster* ETClusterList::clusterOf(ETImage* image) const
{
    for (ETCluster* cluster : clusters)
        if (cluster->containsImage(image))
            return cluster;
    return nullptr;
}

void ETClusterList::tagAll()
{
    for (ETCluster* cluster : std::as_const(clusters))
        cluster->tagAll();
}

int ETClusterList::taggedCount(ETCluster* first, ETCluster* second) const
{
    return (first ? first->taggedCount() : 0) + (second ? second->taggedCount() : 0);
}

// The first cluster survives. After a successful join every pointer to the second is dangling, so
// callers must not touch it again.
bool ETClusterList::join(ETCluster* first, ETCluster* second)
{
    if (!first || !second || !first->join(second))
        return false;
    // Taken out of the list before it is deleted, so the list never holds a dead pointer.
    clusters.removeAll(second);
    delete second;
    return true;
}

int ETClusterList::pagesNeeded(double picturesPerPage) const
{
    int pages = 0;
    for (const ETCluster* cluster : clusters)
        pages += cluster->pageCount(picturesPerPage);
    return pages;
}

// Clusters without tagged pictures qualify too, since 0 is within the limit. Skipping locked
// clusters is what lets the loop in joinSmallClusters() end.
ETCluster* ETClusterList::findSmallCluster(int maxTagged) const
{
    for (ETCluster* cluster : clusters)
        if (cluster->neverJoin == 0 && cluster->taggedCount() <= maxTagged)
            return cluster;
    return nullptr;
}

ETCluster* ETClusterList::densestCluster(double picturesPerPage) const
{
    ETCluster* densest = nullptr;
    double highest = 0.0;
    for (ETCluster* cluster : clusters) {
        const double density = cluster->density(picturesPerPage);
        // The null test accepts the first cluster even at density 0, so a list that isn't empty
        // always yields a cluster.
        if (!densest || density > highest) {
            densest = cluster;
            highest = density;
        }
    }
    return densest;
}

ETCluster* ETClusterList::sparsestCluster(double picturesPerPage) const
{
    ETCluster* sparsest = nullptr;
    double lowest = 100000.0;
    for (ETCluster* cluster : clusters) {
        // Skipping clusters of at most one page keeps fitToPageBudget() from taking a cluster's
        // last page.
        if (cluster->pageCount(picturesPerPage) <= 1)
            continue;
        const double density = cluster->density(picturesPerPage);
        if (density < lowest) {
            sparsest = cluster;
            lowest = density;
        }
    }
    return sparsest;
}

void ETClusterList::addPages(int count, double picturesPerPage)
{
    for (int i = 0; i < count; ++i) {
        // Looked up afresh for every page, so a cluster that has just gained one competes with its
        // new density. A count of zero or less adds nothing.
        ETCluster* densest = densestCluster(picturesPerPage);
        if (!densest)
            return;
        ++densest->pageAdjustment;
    }
}

void ETClusterList::addSparePages(int budget, double picturesPerPage)
{
    const int spare = budget - pagesNeeded(picturesPerPage);
    // With a budget of 24, 14 pages needed leave 10 spare, which is below 12, so all 10 are added;
    // 12 needed leave 12 and none is added. A negative spare passes the test too, but addPages()
    // then does nothing.
    if (spare < budget / 2)
        addPages(spare, picturesPerPage);
}

void ETClusterList::computeJoinLimit(int budget)
{
    joinLimit = 100000000;
    if (mode != 0)
        return;
    QList<qint64> gaps;
    for (ETCluster* cluster : std::as_const(clusters))
        gaps << distanceToNext(cluster);
    if (!gaps.isEmpty())
        gaps.removeLast();
    std::sort(gaps.begin(), gaps.end());
    const int n = int(gaps.size());
    if (n <= 4)
        return;
    const int protectedGaps = std::max(1, budget / 5);
    // With a budget of 26 and 12 gaps, 5 are protected and the limit is the sorted gap at index 7,
    // the fifth largest; joins compare with >, so a gap equal to the limit can still be bridged.
    // With a budget of 30 and 5 gaps, 6 is not below 5 and the index would be -1, so the limit
    // stays at 100000000.
    if (protectedGaps < n)
        joinLimit = int(gaps.at(n - protectedGaps));
}

// Each round either removes a cluster by joining or locks one, so the loop ends. Locks outlast the
// call: a later pass with a larger maxTagged doesn't try those clusters again.
void ETClusterList::joinSmallClusters(int maxTagged, int maxMerged)
{
    while (ETCluster* cluster = findSmallCluster(maxTagged)) {
        ETCluster* before = previous(cluster);
        ETCluster* after = next(cluster);
        const qint64 gapBefore = before ? before->distanceTo(cluster) : 2000000000;
        const qint64 gapAfter = after ? cluster->distanceTo(after) : 2000000000;
        // Only the time-gap mode measures gaps; there a missing neighbour is
        // too far as well as too big.
        const bool timed = mode == 0;
        const bool beforeTooFar = timed && (!before || gapBefore > joinLimit);
        const bool afterTooFar = timed && (!after || gapAfter > joinLimit);
        const int size = cluster->taggedCount();
        // With maxMerged 8, a cluster of 2 can't join a previous one of 7 (9 pictures) but can
        // join a next one of 5 (7 pictures), even if that one is farther away.
        const bool beforeTooBig = !before || before->taggedCount() + size > maxMerged;
        const bool afterTooBig = !after || size + after->taggedCount() > maxMerged;
        const bool joinBefore = !beforeTooFar && !beforeTooBig;
        const bool joinAfter = !afterTooFar && !afterTooBig;
        bool joined = false;
        // The earlier cluster is the receiver on both sides, which keeps the pictures in list
        // order. Gaps of 7200 before and 3600 after join the next cluster.
        if (joinBefore && joinAfter)
            joined = gapAfter < gapBefore ? join(cluster, after) : join(before, cluster);
        else if (joinBefore)
            joined = join(before, cluster);
        else if (joinAfter)
            joined = join(cluster, after);
        // After a join, cluster or after has been deleted, so nothing below may run with these
        // pointers.
        if (joined)
            continue;
        // A neighbour that is itself locked refuses the join as well; either
        // way this cluster stays as it is, so the loop moves on.
        qWarning("can never Join");
        // Details are logged only when both sides fail for the same reason; too far before and too
        // big after gives just the first warning.
        if (beforeTooFar && afterTooFar) {
            qWarning("... distances: %d, %d mins",
                     int(distanceToPrevious(cluster) / 60), int(distanceToNext(cluster) / 60));
            qWarning("... never Join (to far away in both directions)");
        }
        if (beforeTooBig && afterTooBig) {
            qWarning("... sizes: prev/this/next: %d/%d/%d",
                     before ? before->taggedCount() : 0, size, after ? after->taggedCount() : 0);
            qWarning("... never Join (to big in both neighbours)");
        }
        cluster->neverJoin = 1;
    }
}

void ETClusterList::fitToPageBudget(const ETAutoBookSettings& settings, int budget)
{
    const double p = settings.imagesPerPage;
    computeJoinLimit(budget);
    // Starts with the smallest clusters and raises the size only while the budget is exceeded:
    // with p = 4, k runs through 1, 2 and 3, with p = 1 nothing is joined. The budget is checked
    // between passes, so one pass may join more than strictly needed.
    for (int k = 1; pagesNeeded(p) > budget && count() > 1 && k < p; ++k)
        joinSmallClusters(k, 8);
    // Takes one page per round and picks the sparsest cluster anew; the loop relies on pageCount()
    // falling as pageAdjustment falls.
    while (pagesNeeded(p) > budget) {
        ETCluster* sparsest = sparsestCluster(p);
        if (!sparsest) {
            qWarning("Aua");
            return;
        }
        --sparsest->pageAdjustment;
    }
}

ETPhotoFunPage* ETClusterList::samplePageOfDocument()
{
    ETPhotoFunModel* document = ETEditorAccess::instance()->currentModel();
    ETPhotoFunPageListModel* pages = document ? document->pageListModel() : nullptr;
    if (!pages)
        return nullptr;
    // A page inside a spread of two or more, as most photo backgrounds lie.
    const ETPhotoFunPageList normal = pages->normalPages();
    for (ETPhotoFunPage* page : normal) {
        if (page->buddies() && page->buddies()->pages().size() > 1)
            return page;
    }
    // Without such a spread the first normal page serves, or null when there is none.
    return normal.value(0, nullptr);
}

QList<ETPhotoFunPageModification*> ETClusterList::createPages(const ETProductType& productType,
                                                              const ETAutoBookSettings& settings, int budget,
                                                              ETProgressDisplay* progress)
{
    if (progress) {
        progress->setMaximum(count());
        progress->setProgress(0);
    }
    // Chooser and pool are shared by all clusters of the run, and the pool gets its sample page
    // before the first cluster uses it.
    ETAutoTemplateChooser chooser(productType, settings.layoutFlags, 0);
    ETAutoBackgroundPool pool(settings.backgroundFlags);
    pool.samplePage = samplePageOfDocument();
    const double p = settings.imagesPerPage;
    addSparePages(budget, p);
    const bool onePhotoPerPage = p == 1.0 && budget >= settings.imagesToSelect;
    QList<ETPhotoFunPageModification*> records;
    for (ETCluster* cluster : std::as_const(clusters)) {
        // Checked before each cluster, so a cancel still returns the records finished so far,
        // which the caller has to take over.
        if (progress && progress->wasCanceled())
            break;
        const int made = int(records.size());
        // Which pages show a photo background alternates from the product's
        // first page on; the type 13 starts with one.
        const bool sideFlag = productType.id() == 13 ? made % 2 == 0 : made % 2 == 1;
        const int pages = onePhotoPerPage ? cluster->taggedCount() : cluster->pageCount(p);
        records += cluster->createPages(pages, &chooser, &pool, sideFlag, mode);
        if (progress)
            progress->increaseProgress(1);
    }
    return records;
}

void ETClusterList::reorganizeAll()
{
    // Reorganizing moves items, never clusters: the list stays as it is.
    const QList<ETCluster*> all = clusters;
    for (ETCluster* cluster : all)
        cluster->reorganize();
}

void ETClusterList::dumpAll() const
{
    for (const ETCluster* cluster : clusters)
        cluster->dump();
}

void ETClusterList::summary(double picturesPerPage) const
{
    logInfo(QStringLiteral("======= Clustering Summary: %1 Clusters =================").arg(count()));
    for (const ETCluster* cluster : clusters)
        cluster->summary(picturesPerPage);
}

void ETClusterList::writeHtmlReport() const
{
    const QDir folder(ETPlatformIndependent::instance()->userDataDir().filePath(QStringLiteral("test")));
    // QFile doesn't create missing folders, so the path has to exist before the file is opened.
    QDir().mkpath(folder.path());
    QFile index(folder.filePath(QStringLiteral("index.html")));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QString html = QStringLiteral("<table border=1>\n<tr><td>Zeitraum</td><td>Bilder</td><td>Selektiert</td>"
                                  "<td>best<br>avg</br>worst</td><td>Bestes Bild</td></tr>\n");
    // Clusters are numbered from 1 in the report. If the index can't be opened, this loop isn't
    // reached and no cluster is reported.
    for (int k = 0; k < clusters.size(); ++k)
        html += clusters.at(k)->htmlReport(k + 1);
    html += QStringLiteral("</table>");
    index.write(html.toUtf8());
}
