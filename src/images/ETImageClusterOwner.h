// What the clustered picture list needs of its owner (the book assistant)
// without depending on it: the owner's pictures, the parent widget of the
// progress display, the book compiler run on the owner's inputs, and the
// cluster list the assistant's compiler takes back. The assistant
// implements it; tests use doubles.
#pragma once

#include "ETImageList.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QVariantMap>

class ETClusterList;
class QWidget;

class ETImageClusterOwner
{
public:
    // What one compiler run gives: the pictures in order, the clusters as
    // (first, last) index ranges over them, and the chosen pictures.
    struct Clusters
    {
        ETImageList images;
        QList<QPair<int, int>> ranges;
        QSet<ETImage*> selected;
    };
    // One picture of a cluster as the cluster list takes it.
    struct ClusterItem
    {
        ETImage* image = nullptr;
        bool selected = false;
        double weight = 1.0;
    };

    virtual ~ETImageClusterOwner();

    virtual QWidget* clusterParentWidget() = 0;
    // The owner's picture pool.
    virtual ETImageList clusterSourceImages() = 0;
    // Builds the book compiler from the owner's templates, document value,
    // product type and pictures, and runs it.
    virtual Clusters compileClusters() = 0;
    // A new cluster list (the caller owns it) with the given clusters, made
    // with the assistant's parameters.
    virtual ETClusterList* createClusterList(const QVariantMap& parameters,
                                             const QList<QList<ClusterItem>>& clusters) = 0;
};
