#include "ETClusterList.h"

#include "ETImage.h"
#include "ETProgressDisplay.h"

ETImageList ETCluster::images() const
{
    ETImageList result;
    for (const ETClusterItem& item : items)
        result << item.image;
    return result;
}

ETClusterList::ETClusterList(const QVariantMap& parameters)
    : m_parameters(parameters)
{
}

void ETClusterList::clusterByTime(const ETImageList& images, double hours, ETProgressDisplay* progress)
{
    m_clusters.clear();
    const ETImageList sorted = ETImageList::sorted(images, true);
    ETCluster current;
    ETCluster undated;
    QDateTime previous;
    for (ETImage* image : sorted) {
        if (!image)
            continue;
        if (progress)
            progress->increaseProgress(1);
        ETClusterItem item;
        item.image = image;
        const QDateTime when = image->dateTime();
        if (!when.isValid()) {
            undated.items << item;
            continue;
        }
        if (previous.isValid() && previous.secsTo(when) > hours * 3600.0 && !current.items.isEmpty()) {
            m_clusters << current;
            current = ETCluster();
        }
        current.items << item;
        previous = when;
    }
    if (!current.items.isEmpty())
        m_clusters << current;
    if (!undated.items.isEmpty())
        m_clusters << undated;
}

int ETClusterList::clusterOf(ETImage* image) const
{
    for (int k = 0; k < m_clusters.size(); ++k)
        for (const ETClusterItem& item : m_clusters.at(k).items)
            if (item.image == image)
                return k;
    return -1;
}

ETImageList ETClusterList::imagesOf(int k) const
{
    return k >= 0 && k < m_clusters.size() ? m_clusters.at(k).images() : ETImageList();
}
