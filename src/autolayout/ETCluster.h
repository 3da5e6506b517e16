// A group of pictures the assistants treat as one event: pictures taken
// close together in time, the pictures of one calendar month, or those of
// one folder. The ranking chooses the best pictures inside a cluster, the
// page budget joins small clusters and adds or takes pages, and each cluster
// becomes a run of pages with its own title. A cluster owns its items; its
// list owns it.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "ETImageList.h"

class ETAutoBackgroundPool;
class ETAutoTemplateChooser;
class ETClusterItem;
class ETClusterList;
class ETPhotoFunPageModification;
class ETTemplate;

class ETCluster
{
public:
    // Appends the new cluster to the list's clusters (when given).
    explicit ETCluster(ETClusterList* clusterList);
    ~ETCluster();
    ETCluster(const ETCluster&) = delete;
    ETCluster& operator=(const ETCluster&) = delete;

    QList<ETClusterItem*> items;
    ETClusterList* clusterList = nullptr;
    // Set by the page budget when the cluster can join neither neighbour.
    int neverJoin = 0;
    // Pages the page budget added (+) or took (-).
    int pageAdjustment = 0;
    QList<ETCluster*> subClusters;
    // 1..12 for a cluster of the month mode, else -1.
    int month = -1;

    int taggedCount() const;
    QList<ETClusterItem*> taggedItems() const;
    ETImageList taggedImages() const;
    ETImageList images() const;
    bool containsImage(ETImage* image) const;
    void tagAll();
    // Every listed item's worse count (ETClusterItem::worseCount), counted
    // for all at once from the sorted scores: for a run of questions while
    // no score changes, where asking each item goes through the whole
    // cluster every time.
    QHash<const ETClusterItem*, int> worseCounts() const;

    // Capture times of the first and last item (the cluster must not be
    // empty).
    QDateTime firstDateTime() const;
    QDateTime lastDateTime() const;
    // Seconds from the first item's capture time to the last's (negative
    // when the items are not in time order); 0 when either is unknown.
    qint64 duration() const;
    // The time gap in seconds to another cluster; 2000000000 when either is
    // empty.
    qint64 distanceTo(const ETCluster* other) const;
    // Moves the other cluster's items to the end of this one, unless either
    // is locked against joins.
    bool join(ETCluster* other);
    void addSubCluster(ETCluster* cluster);

    // The picture of the tagged item with the highest score (the first of
    // equals); null when none is tagged. With a picture format (1 portrait,
    // 2 landscape, 4 square, by the picture's sides alone: a panorama is a
    // landscape): the same among the tagged pictures of that format, else
    // the best of any format.
    ETImage* bestImage() const;
    ETImage* bestImage(int format) const;

    // The display title: "Monat n" for months, the date or date range
    // (a night past midnight counts as one day), preceded by the folder's
    // name on a line of its own when first and last picture share a folder.
    QString title() const;

    // Pages the tagged pictures need at p pictures per page, without and
    // with the page adjustment (at least 1: an empty cluster still takes a
    // page). p below 1 counts as 1.
    int pagesFor(double picturesPerPage) const;
    int pageCount(double picturesPerPage) const;
    // Tagged pictures per page of this cluster.
    double density(double picturesPerPage) const;

    // The text as a headline on the background: white on the black
    // background 212, else plain.
    QString titleMarkup(const ETTemplate* background, const QString& text) const;

    // The page records of the cluster's tagged photos on that many pages (a
    // month always takes two), spread evenly, each with a layout for its
    // photos and the pool's background; with the pool's bit 32 the pages on
    // the flagged side show the first photo as background. mode: the list's
    // clustering mode read as bits, 1 every page but the last titled, 2 the
    // first page titled. The caller owns the records.
    QList<ETPhotoFunPageModification*> createPages(int pages, ETAutoTemplateChooser* chooser,
                                                   ETAutoBackgroundPool* pool, bool sideFlag, int mode) const;

    // Spreads the tagged items evenly over the sub-clusters and this
    // cluster, in month order: the first takes the whole part of the share,
    // the last what remains, the others one more while they lag behind the
    // share. Items handed to a sub-cluster move there. Nothing changes
    // without sub-clusters.
    void reorganize();

    // Diagnostics: log lines, and the cluster's page of the HTML report
    // (written as clusters-<number>.html) with its row of the index page.
    void dump() const;
    void summary(double picturesPerPage) const;
    QString htmlReport(int number) const;
};
