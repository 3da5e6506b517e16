// The assistants' clusters of one run, in the order of the pictures (time,
// month or folder order), which is the order the pages are made in. Made by
// ETClusterGenerator, changed by the ranking (tags, ranks, distances) and the
// page budget (joins, page adjustments), then destroyed, usually by the
// background deletion job. The list owns its clusters.
#pragma once

#include "ETBackgroundJobDeleteData.h"
#include "ETImageList.h"

#include <QList>

class ETAutoBookSettings;
class ETCluster;
class ETClusterItem;
class ETPhotoFunPage;
class ETPhotoFunPageModification;
class ETProductType;
class ETProgressDisplay;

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

    // The page budget. Counts are counts of tagged pictures; p is the
    // settings' pictures per page.
    // Sum of the clusters' page counts.
    int pagesNeeded(double picturesPerPage) const;
    // The first cluster with at most maxTagged tagged pictures that is not
    // locked against joins, or null.
    ETCluster* findSmallCluster(int maxTagged) const;
    // The cluster with the most pictures per page (the first of equals), or
    // null for an empty list.
    ETCluster* densestCluster(double picturesPerPage) const;
    // Among the clusters with more than one page, the one with the fewest
    // pictures per page (the first of equals), or null.
    ETCluster* sparsestCluster(double picturesPerPage) const;
    // Spare pages, one at a time to the densest cluster.
    void addPages(int count, double picturesPerPage);
    // The first step of page making: the pages the clusters leave free of
    // the budget are added when the clusters fill at least half of it;
    // fewer pictures leave the product short of the budget instead of
    // spreading them thinly.
    void addSparePages(int budget, double picturesPerPage);
    // The largest gap a join may bridge: one gap in five pages of budget
    // stays between clusters; outside the time-gap mode, or with at most four
    // gaps, distances play no part (100000000).
    void computeJoinLimit(int budget);
    // Joins every joinable cluster of at most maxTagged tagged pictures into
    // a neighbour (the nearer one, the previous one on equal gaps) as long as
    // the joined cluster holds at most maxMerged; a cluster that can join
    // neither neighbour is locked against joins.
    void joinSmallClusters(int maxTagged, int maxMerged);
    // Brings the pages needed down to the budget: joins small clusters, then
    // takes pages from the sparsest clusters; warns "Aua" when no cluster can
    // give up a page.
    void fitToPageBudget(const ETAutoBookSettings& settings, int budget);

    // The page records of all clusters in cluster order: spare pages first,
    // then each cluster's run of pages (one photo per page when p is 1 and
    // the budget takes every selected photo). A cancel in the progress
    // leaves the remaining clusters without pages. Photo backgrounds are
    // judged on a page of the open document. The caller owns the
    // records; their templates belong to the registry.
    QList<ETPhotoFunPageModification*> createPages(const ETProductType& productType,
                                                   const ETAutoBookSettings& settings, int budget,
                                                   ETProgressDisplay* progress);

    // ETCluster::reorganize() for every cluster in order.
    void reorganizeAll();

    // Diagnostics: every cluster's log lines; a header line and each
    // cluster's summary at p pictures per page; the HTML report (index.html
    // and one page per cluster in the folder "test" of the user's data
    // folder).
    void dumpAll() const;
    void summary(double picturesPerPage) const;
    void writeHtmlReport() const;

private:
    // A normal page of the product being filled, inside a spread when there
    // is one: the size photo backgrounds are judged at. Null without one.
    static ETPhotoFunPage* samplePageOfDocument();
};
