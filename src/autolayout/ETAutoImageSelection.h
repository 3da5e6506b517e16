// Decides which of the user's pictures go into the product when there are
// more than it should hold: clusters them, rates them, tags the best ones
// spread fairly over the clusters, picks the cover picture and, on request,
// a handful of representative pictures for a cover collage. Created on the
// stack for one run; the caller takes over the cluster list.
#pragma once

#include "ETAutoBookSettings.h"
#include "ETImageList.h"

#include <QList>

class ETCluster;
class ETClusterItem;
class ETClusterList;
class ETProgressDisplay;

class ETAutoImageSelection
{
public:
    ETAutoImageSelection(const ETImageList& images, const ETAutoBookSettings& settings, ETProgressDisplay* progress);

    ETImageList images;
    // Made by cluster(); not deleted here.
    ETClusterList* clusters = nullptr;
    ETImage* cover = nullptr;
    ETAutoBookSettings settings;
    ETProgressDisplay* progress = nullptr;

    // cluster(), then select() unless the user cancelled.
    void run();
    void cluster();
    void select();
    // Tags the settings' number of pictures, best first, spread over the
    // clusters; see the passes in the source.
    void tagByRank(const QList<ETClusterItem*>& ranked);

    ETImageList taggedImages() const;
    // Up to n representative pictures of the middle clusters.
    ETImageList coverImages(int n) const;
    // The clusters without the first and last fifth of a long series of
    // events (months excepted).
    QList<ETCluster*> middleClusters() const;
    ETImageList coverImagesWithRandom(int n, const QList<ETCluster*>& clusterList) const;
    ETImageList coverImagesByClusterSize(int n, const QList<ETCluster*>& clusterList) const;
};
