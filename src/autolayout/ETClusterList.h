// The assistants' clusters of one run, in the order of the pictures (time,
// month or folder order), which is the order the pages are made in. Made by
// ETClusterGenerator, changed by the ranking (tags, ranks, distances) and the
// page budget (joins, page adjustments), then destroyed, usually by the
// background deletion job. The list owns its clusters.
#pragma once

#include "ETBackgroundJobDeleteData.h"
#include "ETImageList.h"

#include <QList>

class ETCluster;
class ETClusterItem;

class ETClusterList : public ETBackgroundJobDeleteData
{
public:
    // mode: the clustering mode the list is made with.
    explicit ETClusterList(int mode = 0);
    ~ETClusterList() override;
    ETClusterList(const ETClusterList&) = delete;
    ETClusterList& operator=(const ETClusterList&) = delete;

    QList<ETCluster*> clusters;
    // The largest time gap (seconds) a join of the page budget may bridge;
    // computed before it is read.
    int joinLimit = 0;
    int mode = 0;

    int count() const { return int(clusters.size()); }
    void append(ETCluster* cluster);
    int indexOf(ETCluster* cluster) const;
    ETCluster* previous(ETCluster* cluster) const;
    ETCluster* next(ETCluster* cluster) const;
    // The time gap to the neighbour; 2000000000 without one.
    qint64 distanceToPrevious(ETCluster* cluster) const;
    qint64 distanceToNext(ETCluster* cluster) const;

    QList<ETClusterItem*> allItems() const;
    int itemCount() const;
    // The pictures of the tagged items, cluster after cluster.
    ETImageList taggedImages() const;
    // The first cluster holding the picture, or null.
    ETCluster* clusterOf(ETImage* image) const;
    void tagAll();
    int taggedCount(ETCluster* first, ETCluster* second) const;
    // Moves the second cluster's items into the first and destroys the
    // second; false (and nothing changed) when either is locked.
    bool join(ETCluster* first, ETCluster* second);

    // Diagnostics: every cluster's log lines; a header line and each
    // cluster's summary at p pictures per page; the HTML report (index.html
    // and one page per cluster in the folder "test" of the user's data
    // folder).
    void dumpAll() const;
    void summary(double picturesPerPage) const;
    void writeHtmlReport() const;
};
