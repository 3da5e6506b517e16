// Turns a picture list into the assistants' clusters for one clustering
// mode: 0 a new cluster after a gap of more than ten minutes, 2 after more
// than five days, 1 twelve month clusters (the year plays no part), 4 one
// cluster per folder in file-name order; any other mode as 0. Every mode but
// 4 first reads the capture times on the background workers. Pictures
// without a capture time sort after the dated ones and form one cluster at
// the end (mode 1: the month of the file's last change).
//
// Created on the stack; generate() once, then the sorted pictures of the
// run may be read.
#pragma once

#include "ETImageList.h"

#include <QCoreApplication>

#include <functional>

class ETCluster;
class ETClusterItem;
class ETClusterList;
class ETProgressDisplay;

class ETClusterGenerator
{
    Q_DECLARE_TR_FUNCTIONS(ETClusterGenerator)

public:
    ETClusterGenerator() = default;

    // A new cluster list (the caller owns it); empty when the user cancelled
    // while the capture times were read. progress (optional) shows the steps
    // and carries the cancel.
    ETClusterList* generate(const ETImageList& images, int mode, ETProgressDisplay* progress);

    // Reads the capture times in four jobs and waits for them; false when
    // the user cancelled.
    bool loadExifData(const ETImageList& images, ETProgressDisplay* progress);
    void clusterByMonth(ETClusterList* list);
    void clusterByTimeGap(ETCluster* cluster, ETImageList::const_iterator& position, ETProgressDisplay* progress,
                          int limit);
    void clusterByFolder(ETCluster* cluster, ETImageList::const_iterator& position, ETProgressDisplay* progress);
    // Absolute seconds between the capture times; 0 when one is unknown.
    static qint64 timeDistance(ETImage* first, ETImage* second);

    // The sorted pictures of the last run.
    const ETImageList& sortedImages() const { return m_images; }

private:
    // Puts the pictures from position on into clusters after the given one,
    // opening a new cluster where splitsBefore(last item, new item) says so
    // (the new item is not in a cluster yet).
    void clusterWhere(ETCluster* cluster, ETImageList::const_iterator& position, ETProgressDisplay* progress,
                      const QString& label,
                      const std::function<bool(const ETClusterItem*, const ETClusterItem*)>& splitsBefore);

    ETImageList m_images;
};
