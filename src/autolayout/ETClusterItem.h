// One picture of a cluster as the assistants rate and choose it: its tagged
// flag (chosen for the product), the static rank the image evaluators gave
// it, the dynamic rank computed from its near-copies in the same cluster,
// and the distances to those near-copies. A picture that has a better
// near-copy taken shortly before or after it loses, the better copy gains.
// The item does not own its picture; its cluster owns the item.
#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>

class ETCluster;
class ETImage;

class ETClusterItem
{
public:
    // Appends the new item to the cluster's items.
    ETClusterItem(ETImage* image, ETCluster* cluster);

    ETCluster* cluster = nullptr;
    ETImage* image = nullptr;
    // The near-copies of the same cluster with their distance (0.0 alike,
    // 1.0 different), in the order they were recorded; readers go through
    // them in the order of the other items' places in the cluster.
    QList<QPair<ETClusterItem*, double>> distances;
    int tagged = 0;
    double staticRank = 0.0;
    double dynamicRank = 0.0;

    // Tags only an item that holds a picture; false untags.
    void setTagged(bool on);
    QDateTime dateTime() const;
    QFileInfo fileInfo() const;
    // The capture time as milliseconds since the epoch; false when the
    // picture has none. Read from the picture once and kept for the item's
    // life (one assistant run): turning a local time into an instant asks
    // the system's time zone every time, which the thousands of comparisons
    // of a ranking cannot afford. The clustering reads it first.
    bool captureInstant(qint64* msecs) const;

    // Records the distance in both items unless this item knows the other
    // already.
    void setDistance(ETClusterItem* other, double distance);
    bool hasDistance(const ETClusterItem* other) const;

    // 10 x dynamic rank + static rank.
    double score() const;
    // The items of the cluster with a lower score.
    int worseCount() const;
    // 1 the best; equal scores share the lowest place of their group.
    int rankPosition() const;
    double relativeRank() const;
    // Whether the item lies within the best share of its cluster (strictly);
    // an item alone in its cluster for shares above 0.5.
    bool isSelected(double threshold) const;
    // Absolute seconds between the two capture times.
    qint64 timeDistance(const ETClusterItem* other) const;
    void computeDynamicRank();
    // This item's term of the dynamic rank for one near-copy.
    double similarityTerm(const ETClusterItem* other, double distance) const;
    // Whether this item counts as the better of the pair: the higher static
    // rank; for equal static ranks the earlier picture (capture time, then
    // place in the cluster).
    bool isBetterThan(const ETClusterItem* other) const;

    // Diagnostics: a log line, and the item's row of the HTML report.
    void dump() const;
    QString htmlRow() const;

private:
    int clusterSize() const;
    int place() const;

    mutable qint64 m_instant = 0;
    // 0 not read yet, 1 known, 2 the picture has no capture time.
    mutable qint8 m_instantState = 0;
};
