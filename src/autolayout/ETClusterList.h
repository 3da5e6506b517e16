// Pictures grouped into clusters (events), as the book assistant uses
// them: each cluster item carries a picture, a selected flag and a weight.
// Filled by clustering a picture list by capture time, or cluster by
// cluster.
#pragma once

#include "ETImageList.h"

#include <QList>
#include <QVariantMap>

class ETProgressDisplay;

class ETClusterItem
{
public:
    ETImage* image = nullptr;
    bool selected = false;
    double weight = 1.0;
};

class ETCluster
{
public:
    QList<ETClusterItem> items;
    ETImageList images() const;
};

class ETClusterList
{
public:
    // parameters: the assistant's parameters, kept for the clustering.
    explicit ETClusterList(const QVariantMap& parameters = QVariantMap());

    const QVariantMap& parameters() const { return m_parameters; }

    // Groups the pictures by capture time: a new cluster starts where the
    // gap to the previous picture is longer than hours hours. Undated
    // pictures form the last cluster. progress (optional) counts pictures.
    void clusterByTime(const ETImageList& images, double hours, ETProgressDisplay* progress = nullptr);
    void appendCluster(const ETCluster& cluster) { m_clusters << cluster; }

    int count() const { return int(m_clusters.size()); }
    const ETCluster& cluster(int k) const { return m_clusters.at(k); }
    // The number of the cluster that holds the picture, -1 when none.
    int clusterOf(ETImage* image) const;
    ETImageList imagesOf(int k) const;

private:
    QVariantMap m_parameters;
    QList<ETCluster> m_clusters;
};
