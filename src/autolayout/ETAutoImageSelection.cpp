/*
 * Chooses the pictures of a run and the candidates for its cover. run() groups the pictures into
 * clusters and then tags the wanted number of them by rank, with a share of the wanted total
 * steering how many each cluster gives. The tags live on the cluster items, and both
 * taggedImages() and coverImages() read them, so they are useful only after run(). Cancelling
 * stops the work between the steps and leaves pictures untagged.
 */
#include "ETAutoImageSelection.h"

#include "ETCluster.h"
#include "ETClusterGenerator.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETMath.h"
#include "ETProgressDisplay.h"
#include "ETRankingGenerator.h"

#include <QHash>
#include <QMap>

#include <functional>

ETAutoImageSelection::ETAutoImageSelection(const ETImageList& images, const ETAutoBookSettings& settings,
                                           ETProgressDisplay* progress)
    : images(images)
    , settings(settings)
    , progress(progress)
{
}

void ETAutoImageSelection::run()
{
    cluster();
    if (progress && progress->wasCanceled())
        return;
    select();
}

void ETAutoImageSelection::cluster()
{
    ETClusterGenerator generator;
    clusters = generator.generate(images, settings.clusteringFlags, progress);
}

void ETAutoImageSelection::select()
{
    if (!clusters)
        return;
    const int wanted = settings.imagesToSelect;
    // When all pictures are wanted, ranking them would change nothing. The cover is then the
    // middle of the given pictures, index 3 of 7; an empty list ends here too, without a cover.
    if (wanted >= images.size()) {
        clusters->tagAll();
        cover = images.isEmpty() ? nullptr : images.at(images.size() / 2);
        return;
    }
    ETRankingGenerator ranking(settings.filterFlags, progress);
    const QList<ETClusterItem*> ranked = ranking.rank(clusters);
    if (progress && progress->wasCanceled())
        return;
    tagByRank(ranked);
    if (ranked.isEmpty())
        return;
    // Stands when no item has a rank above 0. Otherwise the highest dynamicRank wins, and among
    // equals the one that comes first in the list. All ranked items compete, so the cover need not
    // be a tagged picture.
    cover = ranked.last()->image;
    double best = 0.0;
    for (const ETClusterItem* item : ranked) {
        if (best < item->dynamicRank * 10.0) {
            best = item->dynamicRank * 10.0;
            cover = item->image;
        }
    }
}

void ETAutoImageSelection::tagByRank(const QList<ETClusterItem*>& ranked)
{
    if (ranked.isEmpty())
        return;
    int remaining = settings.imagesToSelect;
    // The wanted fraction of all items: 30 of 120 give 0.25, and the passes below then test with
    // 0.125, 0.25 and 0.375. The early return above rules out a division by zero.
    const double share = double(remaining) / ranked.size();
    // The passes ask every item for its place in its cluster many times and
    // no score changes meanwhile: the places are counted once a cluster.
    QHash<const ETCluster*, QHash<const ETClusterItem*, int>> counted;
    const auto worse = [&counted](const ETClusterItem* item) {
        if (!item->cluster)
            return 0;
        auto cluster = counted.constFind(item->cluster);
        if (cluster == counted.cend())
            cluster = counted.insert(item->cluster, item->cluster->worseCounts());
        const auto count = cluster->constFind(item);
        return count != cluster->cend() ? count.value() : item->worseCount();
    };
    // Pass 1 takes every item within half the share, however many.
    for (auto it = ranked.crbegin(); it != ranked.crend(); ++it) {
        // This pass does not stop at the wanted number, so remaining can fall below 0; the later
        // passes then take nothing.
        if ((*it)->isSelected(share * 0.5, worse(*it))) {
            if (!(*it)->tagged)
                --remaining;
            (*it)->setTagged(true);
        }
    }
    // The later passes take untagged items, best first, until enough are.
    auto pass = [&](const std::function<bool(const ETClusterItem*)>& wantedItem) {
        // The ranked list runs from worst to best, hence the reverse walk.
        for (auto it = ranked.crbegin(); it != ranked.crend() && remaining > 0; ++it) {
            if ((*it)->tagged || !wantedItem(*it))
                continue;
            (*it)->setTagged(true);
            --remaining;
        }
    };
    auto byPlace = [&](int place) {
        // Large clusters come first: those with at least 10 items, then at least 9, down to 1.
        // Clusters of 12, 4 and 1 items get their turn at k = 10, 4 and 1, so when few pictures
        // remain the small clusters go without.
        for (int k = 10; k >= 1 && remaining > 0; --k)
            pass([&worse, place, k](const ETClusterItem* item) {
                return item->rankPosition(worse(item)) <= place && item->cluster->items.size() >= k;
            });
    };
    byPlace(1);
    pass([&worse, share](const ETClusterItem* item) { return item->isSelected(share, worse(item)); });
    byPlace(2);
    pass([&worse, share](const ETClusterItem* item) { return item->isSelected(share * 1.5, worse(item)); });
    // Fills up with whatever is left, best first, so the wanted number is reached whenever there
    // are enough ranked items.
    pass([](const ETClusterItem*) { return true; });
}

ETImageList ETAutoImageSelection::taggedImages() const
{
    return clusters ? clusters->taggedImages() : ETImageList();
}

QList<ETCluster*> ETAutoImageSelection::middleClusters() const
{
    QList<ETCluster*> result = clusters ? clusters->clusters : QList<ETCluster*>();
    if (result.size() >= 6 && settings.clusteringFlags != 1) {
        // Drops a fifth of the clusters at each end: of 12 clusters 2 go on either side and 8
        // remain. Shorter lists, and clustering by months, keep all of them.
        const int cut = int(result.size()) / 5;
        result = result.mid(cut, result.size() - 2 * cut);
    }
    return result;
}

ETImageList ETAutoImageSelection::coverImages(int n) const
{
    if (!clusters || clusters->clusters.isEmpty())
        return {};
    const QList<ETCluster*> middle = middleClusters();
    // One picture from each cluster cannot make n here, so further tagged pictures have to fill
    // the gap.
    if (n > middle.size())
        return coverImagesWithRandom(n, middle);
    return coverImagesByClusterSize(n, middle);
}

ETImageList ETAutoImageSelection::coverImagesWithRandom(int n, const QList<ETCluster*>& clusterList) const
{
    ETImageList pool;
    for (const ETCluster* cluster : clusterList)
        pool += cluster->taggedImages();
    // Whether there are n counts the tagged pictures before the best are
    // taken out; with fewer the best come first, then the rest.
    const bool enough = pool.size() >= n;
    ETImageList result;
    for (const ETCluster* cluster : clusterList) {
        ETImage* best = cluster->bestImage(ETMath::Landscape);
        if (best && !result.contains(best)) {
            result << best;
            pool.removeAll(best);
        }
    }
    if (!enough)
        return result + pool;
    for (int k = int(result.size()); k < n && !pool.isEmpty();) {
        // The picture leaves the pool even if it turns out to be a duplicate, so the loop ends;
        // only pictures really added count towards n.
        ETImage* picked = pool.takeAt(ETMath::random(0, int(pool.size()) - 1));
        if (!result.contains(picked)) {
            result << picked;
            ++k;
        }
    }
    return result;
}

ETImageList ETAutoImageSelection::coverImagesByClusterSize(int n, const QList<ETCluster*>& clusterList) const
{
    QMap<int, ETImage*> byKey;
    for (const ETCluster* cluster : clusterList) {
        ETImage* best = cluster->bestImage(ETMath::Landscape);
        if (!best)
            continue;
        // The more tagged pictures a cluster has, the higher its best picture ranks. Taking off
        // 100 puts other shapes behind landscape ones: a landscape picture from a cluster with 3
        // tagged gets 3, a portrait one from a cluster with 40 gets -60.
        int key = cluster->taggedCount();
        if (best->shape() != ETMath::Landscape)
            key -= 100;
        // Each key holds one picture, so a tie moves up to the next free key: two clusters with 3
        // tagged pictures get 3 and 4, and the later one comes out ahead.
        while (byKey.contains(key))
            ++key;
        byKey.insert(key, best);
    }
    ETImageList result;
    // Walks from the highest key down until n are found. A picture of another shape from a cluster
    // without tagged pictures has the key -100 and is not reached, unless a tie moved it up.
    for (int key = 1000; key >= -99 && result.size() < n; --key)
        if (byKey.contains(key))
            result << byKey.value(key);
    return result;
}
