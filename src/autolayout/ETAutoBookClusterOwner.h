// The assistant's side of the clustered picture list: it runs the book
// compiler on the assistant's settings, page count, product type and picture
// pool to preview the clusters, and builds the cluster list that the
// assistant hands to the book's compiler. The assistant derives from it and
// answers the inputs.
#pragma once

#include "ETAutoBookSettings.h"
#include "ETImageClusterOwner.h"
#include "ETProductType.h"

class ETAutoBookClusterOwner : public ETImageClusterOwner
{
public:
    // The compiler's inputs besides the pool (clusterSourceImages()). A
    // cluster list in the settings passes to the caller.
    virtual ETAutoBookSettings settings() const = 0;
    virtual int pageCount() const = 0;
    virtual ETProductType productType() = 0;

    // Selects and clusters the pool as the book's compiler would. A cluster
    // list the settings name stays the assistant's: the preview always
    // starts from the pool.
    Clusters compileClusters() override;
    ETClusterList* createClusterList(const QVariantMap& parameters, const QList<QList<ClusterItem>>& clusters) override;
};
