#include "ETAutoBookClusterOwner.h"

#include "ETAutoBookCompiler.h"
#include "ETClusterList.h"

ETImageClusterOwner::Clusters ETAutoBookClusterOwner::compileClusters()
{
    ETAutoBookCompiler compiler(templateLists(), documentPageValue(), productType(), clusterSourceImages());
    compiler.compile();
    Clusters result;
    result.images = compiler.orderedImages();
    result.ranges = compiler.clusterRanges();
    result.selected = compiler.selectedImages();
    return result;
}

ETClusterList* ETAutoBookClusterOwner::createClusterList(const QVariantMap& parameters,
                                                         const QList<QList<ClusterItem>>& clusters)
{
    auto* list = new ETClusterList(parameters);
    for (const QList<ClusterItem>& items : clusters) {
        ETCluster cluster;
        for (const ClusterItem& item : items) {
            ETClusterItem clusterItem;
            clusterItem.image = item.image;
            clusterItem.selected = item.selected;
            clusterItem.weight = item.weight;
            cluster.items << clusterItem;
        }
        list->appendCluster(cluster);
    }
    return list;
}
