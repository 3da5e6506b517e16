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

#include "ETAutoSimilarityTester.h"

#include <vector>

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

    // The picture as the similarity measurement reads it (its cache key and
    // rendering), kept for the item's life (one assistant run): the ranking
    // measures each item against every other of its cluster. Made anew
    // when the item's picture changed. Only the thread rating the cluster
    // asks for it.
    ETAutoSimilarityTester::Subject& similaritySubject();

    // Records the distance in both items unless this item knows the other
    // already.
    void setDistance(ETClusterItem* other, double distance);
    // Whether the distances name the other item. A long list is asked
    // through an index of the items it names, so that recording a cluster's
    // pairs does not search the list for every pair; the index follows the
    // list as setDistance appends to it or when it is cleared.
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
    // The same with the worse count given: counted for the whole cluster at
    // once (ETCluster::worseCounts) while no score changes, where counting
    // it for each item would go through the whole cluster every time.
    int rankPosition(int worse) const;
    bool isSelected(double threshold, int worse) const;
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

    // How often an item went through its whole cluster (numbering its items,
    // counting the worse ones) since the program started, for tests and
    // diagnostics: the ranking does so once a cluster, not once a question.
    static qint64 clusterSearches();
    // Counts one more (ETCluster::worseCounts).
    static void countClusterSearch();

    // The item's index in its cluster's items (0 without a cluster, -1 when
    // the cluster does not list it). Kept from one call to the next and
    // checked against the list: when the items moved (a join, a hand-over,
    // a removal), the cluster's items are numbered again in one pass, so
    // that the ranking's many questions never search the cluster.
    int place() const;

private:
    int clusterSize() const;
    void indexDistance(const ETClusterItem* item) const;

    mutable qint64 m_instant = 0;
    // 0 not read yet, 1 known, 2 the picture has no capture time.
    mutable qint8 m_instantState = 0;
    mutable int m_place = -1;
    ETAutoSimilarityTester::Subject m_similaritySubject;
    // The items the first m_indexedDistances entries of the distances name,
    // once the list is long: a table of m_indexFill items addressed by
    // their hashed address (empty slots null).
    mutable std::vector<const ETClusterItem*> m_distanceIndex;
    mutable qsizetype m_indexedDistances = 0;
    mutable size_t m_indexFill = 0;
};
