#include "ETClusterList.h"

#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"

#include <QDir>
#include <QFile>

ETClusterList::ETClusterList(int mode)
    : mode(mode)
{
}

ETClusterList::~ETClusterList()
{
    qDeleteAll(clusters);
}

void ETClusterList::append(ETCluster* cluster)
{
    if (!cluster)
        return;
    cluster->clusterList = this;
    clusters.append(cluster);
}

int ETClusterList::indexOf(ETCluster* cluster) const
{
    return int(clusters.indexOf(cluster));
}

ETCluster* ETClusterList::previous(ETCluster* cluster) const
{
    const int index = indexOf(cluster);
    return index > 0 ? clusters.at(index - 1) : nullptr;
}

ETCluster* ETClusterList::next(ETCluster* cluster) const
{
    const int index = indexOf(cluster);
    return index >= 0 && index + 1 < clusters.size() ? clusters.at(index + 1) : nullptr;
}

qint64 ETClusterList::distanceToPrevious(ETCluster* cluster) const
{
    ETCluster* before = previous(cluster);
    return before ? before->distanceTo(cluster) : 2000000000;
}

qint64 ETClusterList::distanceToNext(ETCluster* cluster) const
{
    ETCluster* after = next(cluster);
    return after ? cluster->distanceTo(after) : 2000000000;
}

QList<ETClusterItem*> ETClusterList::allItems() const
{
    QList<ETClusterItem*> result;
    for (const ETCluster* cluster : clusters)
        result += cluster->items;
    return result;
}

int ETClusterList::itemCount() const
{
    int count = 0;
    for (const ETCluster* cluster : clusters)
        count += int(cluster->items.size());
    return count;
}

ETImageList ETClusterList::taggedImages() const
{
    ETImageList result;
    for (const ETCluster* cluster : clusters)
        result += cluster->taggedImages();
    return result;
}

ETCluster* ETClusterList::clusterOf(ETImage* image) const
{
    for (ETCluster* cluster : clusters)
        if (cluster->containsImage(image))
            return cluster;
    return nullptr;
}

void ETClusterList::tagAll()
{
    for (ETCluster* cluster : std::as_const(clusters))
        cluster->tagAll();
}

int ETClusterList::taggedCount(ETCluster* first, ETCluster* second) const
{
    return (first ? first->taggedCount() : 0) + (second ? second->taggedCount() : 0);
}

bool ETClusterList::join(ETCluster* first, ETCluster* second)
{
    if (!first || !second || !first->join(second))
        return false;
    clusters.removeAll(second);
    delete second;
    return true;
}

void ETClusterList::dumpAll() const
{
    for (const ETCluster* cluster : clusters)
        cluster->dump();
}

void ETClusterList::summary(double picturesPerPage) const
{
    logInfo(QStringLiteral("======= Clustering Summary: %1 Clusters =================").arg(count()));
    for (const ETCluster* cluster : clusters)
        cluster->summary(picturesPerPage);
}

void ETClusterList::writeHtmlReport() const
{
    const QDir folder(ETPlatformIndependent::instance()->userDataDir().filePath(QStringLiteral("test")));
    QDir().mkpath(folder.path());
    QFile index(folder.filePath(QStringLiteral("index.html")));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QString html = QStringLiteral("<table border=1>\n<tr><td>Zeitraum</td><td>Bilder</td><td>Selektiert</td>"
                                  "<td>best<br>avg</br>worst</td><td>Bestes Bild</td></tr>\n");
    for (int k = 0; k < clusters.size(); ++k)
        html += clusters.at(k)->htmlReport(k + 1);
    html += QStringLiteral("</table>");
    index.write(html.toUtf8());
}
