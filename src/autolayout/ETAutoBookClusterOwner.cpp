#include "ETAutoBookClusterOwner.h"

#include "ETAutoBookCompiler.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"

#include <memory>

ETImageClusterOwner::Clusters ETAutoBookClusterOwner::compileClusters()
{
    ETAutoBookSettings preview = settings();
    // The preview starts from the pool: a cluster list the settings hand
    // over is not used, and is freed here (it is this caller's now).
    const std::unique_ptr<ETClusterList> handedOver(preview.clusters);
    preview.clusters = nullptr;
    ETAutoBookCompiler compiler(preview, pageCount(), productType(), clusterSourceImages(), nullptr);
    compiler.prepare();
    Clusters result;
    result.images = compiler.allClusterImages();
    result.ranges = compiler.clusterRanges();
    const ETImageList tagged = compiler.taggedImages();
    result.selected = QSet<ETImage*>(tagged.begin(), tagged.end());
    return result;
}

ETClusterList* ETAutoBookClusterOwner::createClusterList(const QVariantMap& parameters,
                                                         const QList<QList<ClusterItem>>& clusters)
{
    // The mode of the list is the assistant's clustering choice; a chosen
    // picture is a tagged item.
    auto* list = new ETClusterList(parameters.value(QStringLiteral("clusteringFlags"), 0).toInt());
    for (const QList<ClusterItem>& items : clusters) {
        auto* cluster = new ETCluster(list);
        for (const ClusterItem& item : items)
            (new ETClusterItem(item.image, cluster))->setTagged(item.selected);
    }
    return list;
}
