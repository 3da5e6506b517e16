/*
 * Translates between view rows and positions in the base picture list, in which every cluster adds
 * one extra row for its header. Lookups by row go through clusterOfRow and sourceIndex, and
 * indexOfImage goes the other way. Ranges are inclusive positions in m_images, not view rows, so
 * they have to follow each change of that list: moveUpClusters shifts them after a removal, a drag
 * rebuilds them from a flat list with nulls as separators, and reOrganize takes ranges, pictures
 * and marks together from the owner.
 */
#include "ETImageListModelClustered.h"

#include "ETImage.h"
#include "ETItemUserInterface.h"
#include "ETProgressDisplay.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

const QSize HeaderSize(1000, 20);

} // namespace

ETImageListModelClustered::ETImageListModelClustered(ETImageClusterOwner* owner, QObject* parent)
    : ETImageListModel(ETImageListModelAcceptsDrops | ETImageListModelDraggable | ETImageListModelDragMoves, parent)
    , m_owner(owner)
{
    // The ranges hold positions in m_images, so a removed position has to shift them, or the
    // headers would no longer stand above their own pictures.
    connect(this, &ETImageListModel::imagePositionRemoved, this, &ETImageListModelClustered::moveUpClusters);
}

// Cluster k has its header at row k + first and its pictures at rows k + first + 1 to k + second +
// 1. With the ranges (0,2) and (3,4) the headers are rows 0 and 4. Row 5 is past the end of
// cluster 0 (row 3) and within cluster 1, which ends at row 6. The tests rely on ascending ranges
// without gaps.
int ETImageListModelClustered::clusterOfRow(int row, bool* header) const
{
    *header = false;
    for (int k = 0; k < m_clusters.size(); ++k) {
        const Range& range = m_clusters.at(k);
        if (row == k + range.first) {
            *header = true;
            return k;
        }
        if (row <= k + range.second + 1)
            return k;
    }
    return -1;
}

int ETImageListModelClustered::sourceIndex(int row) const
{
    bool header = false;
    const int k = clusterOfRow(row, &header);
    if (header)
        return -1;
    // Behind the last cluster all headers lie above the row, so their full number is taken off.
    if (k < 0)
        return row - int(m_clusters.size());
    // The k headers of earlier clusters and the cluster's own are taken off: row 5 in cluster 1 is
    // picture 5 - 1 - 1 = 3.
    return row - k - 1;
}

bool ETImageListModelClustered::isHeaderRow(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    bool header = false;
    clusterOfRow(index.row(), &header);
    return header;
}

int ETImageListModelClustered::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_images.size() + m_clusters.size());
}

ETImage* ETImageListModelClustered::imageAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    return ETImageListModel::imageAt(sourceIndex(index.row()));
}

QVariant ETImageListModelClustered::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    bool header = false;
    const int k = clusterOfRow(index.row(), &header);
    if (header)
        return clusterHeaderData(m_clusters.at(k), role);
    return ETImageListModel::data(index, role);
}

Qt::ItemFlags ETImageListModelClustered::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = ETImageListModel::flags(index);
    // A header stays out of the selection, but its other flags remain as the base model gives
    // them.
    if (isHeaderRow(index))
        result &= ~Qt::ItemIsSelectable;
    return result;
}

ETImageList ETImageListModelClustered::imagesOfIndexes(const QModelIndexList& indexes) const
{
    QModelIndexList mapped;
    for (const QModelIndex& index : indexes) {
        if (!index.isValid())
            continue;
        const int i = sourceIndex(index.row());
        // The indexes handed to the base model carry positions in m_images instead of view rows;
        // header rows drop out here.
        if (i >= 0)
            mapped << createIndex(i, 0);
    }
    return ETImageListModel::imagesOfIndexes(mapped);
}

void ETImageListModelClustered::removeImages(const ETImageList& images)
{
    ETImageListModel::removeImages(images);
    // The pointers serve only as keys here and are not followed, since the base model has already
    // dealt with the pictures.
    if (!images.isEmpty())
        for (ETImage* image : images)
            m_marked.remove(image);
    if (!m_clusters.isEmpty())
        reOrganize();
}

QModelIndex ETImageListModelClustered::indexOfImage(ETImage* image) const
{
    const int i = image ? int(m_images.indexOf(image)) : -1;
    if (i < 0)
        return QModelIndex();
    // Reverse of sourceIndex: each range starting at or before the picture puts one header above
    // it. With (0,2) and (3,4), picture 3 has two, so its row is 5.
    int opened = 0;
    for (const Range& range : m_clusters)
        if (range.first <= i)
            ++opened;
    return index(i + opened, 0);
}

bool ETImageListModelClustered::isImageMarked(ETImage* image) const
{
    return m_marked.contains(image);
}

void ETImageListModelClustered::toggleMark(const QModelIndex& index)
{
    if (m_clusters.isEmpty() || !index.isValid() || isHeaderRow(index))
        return;
    ETImage* image = imageAt(index);
    if (!image)
        return;
    if (m_marked.contains(image))
        m_marked.remove(image);
    else
        m_marked.insert(image);
    imageDataChanged(image, ETImageCacheSizeThumbnail);
}

void ETImageListModelClustered::moveUpClusters(int pos)
{
    // A picture that was not in the list leaves no position behind.
    if (pos < 0)
        return;
    QList<Range> adjusted;
    for (Range range : std::as_const(m_clusters)) {
        // A cluster whose only picture was removed goes, and its header with it.
        if (range.first == pos && range.second == pos)
            continue;
        // Removing position 1 from (0,2) and (3,4) gives (0,1) and (2,3): the first range only
        // loses its end, the second moves up whole. Each call handles one removal, so pos must
        // count in the list as it was just before it.
        if (range.first > pos)
            --range.first;
        if (range.second >= pos)
            --range.second;
        adjusted << range;
    }
    m_clusters = adjusted;
}

void ETImageListModelClustered::setClusteredPictures(const ETImageList& flat)
{
    beginResetModel();
    m_clusters.clear();
    ETImageList pictures;
    for (ETImage* image : flat)
        if (image)
            pictures << image;
    setImages(pictures, true);
    int count = 0;
    int start = 0;
    bool lastWasSeparator = true;
    // Starts at 1 because entry 0 has to be the null that opens the first cluster. The list null,
    // A, B, null, null, C gives the ranges (0,1) and (2,2); the doubled null adds no empty
    // cluster.
    for (int i = 1; i < flat.size(); ++i) {
        if (flat.at(i)) {
            ++count;
            lastWasSeparator = false;
        } else if (!lastWasSeparator) {
            m_clusters << Range(start, count - 1);
            start = count;
            lastWasSeparator = true;
        }
    }
    if (!lastWasSeparator)
        m_clusters << Range(start, count - 1);
    endResetModel();
}

ETImageList ETImageListModelClustered::flatList() const
{
    // While the ranges cover the whole list without gaps, an entry's place here equals its view
    // row; moveImages relies on that. Pictures outside all ranges are left out.
    ETImageList flat;
    for (const Range& range : m_clusters) {
        flat << nullptr;
        for (int i = std::max(0, range.first); i <= range.second && i < m_images.size(); ++i)
            flat << m_images.at(i);
    }
    return flat;
}

void ETImageListModelClustered::moveImages(const ETImageList& images, const QModelIndex& target, bool before)
{
    if (m_clusters.isEmpty())
        return;
    ETImageList flat = flatList();
    int pos = target.row();
    if (!before)
        ++pos;
    for (ETImage* picture : images) {
        const int i = int(flat.indexOf(picture));
        if (i < 0 || i == pos)
            continue;
        flat.removeAt(i);
        // Taking out a picture from before the target moves the target up by one. In null, A, B,
        // null, C, moving A before C (pos 4) inserts at 3 and gives null, B, null, A, C. A picture
        // from behind pushes the target down instead, so pos grows and the next one lands after
        // it.
        const bool fromBefore = pos > i;
        // The place is tested after the removal: comparing the list's length
        // with pos alone would append pictures from before the target behind
        // the last cluster when the target is the last row.
        const int at = fromBefore ? pos - 1 : pos;
        if (at < flat.size())
            flat.insert(at, picture);
        else
            flat.append(picture);
        if (!fromBefore)
            ++pos;
    }
    setClusteredPictures(flat);
}

ETClusterList* ETImageListModelClustered::createClusterList(const QVariantMap& parameters) const
{
    if (m_clusters.isEmpty() || !m_owner)
        return nullptr;
    QList<QList<ETImageClusterOwner::ClusterItem>> clusters;
    for (const Range& range : m_clusters) {
        QList<ETImageClusterOwner::ClusterItem> items;
        const int last = std::min(range.second, int(m_images.size()) - 1);
        for (int i = std::max(0, range.first); i <= last; ++i) {
            ETImageClusterOwner::ClusterItem item;
            item.image = m_images.at(i);
            if (m_marked.contains(item.image)) {
                item.selected = true;
                item.weight = 0.0;
            }
            items << item;
        }
        // A range left empty by the clipping still adds its empty list, so the number of clusters
        // stays the same.
        clusters << items;
    }
    return m_owner->createClusterList(parameters, clusters);
}

QString ETImageListModelClustered::clusterHeaderText(const Range& range) const
{
    const int n = range.second - range.first + 1;
    if (n <= 0)
        return tr("Leere Gruppe");
    const QDateTime d1 = dateTimeAt(range.first);
    const QDateTime d2 = dateTimeAt(range.second);
    // Month names in German whatever the default locale is.
    const QLocale german(QLocale::German);
    const QString hour = tr("h");
    // The hour mark goes in after formatting, because a plain h in the pattern would be read as
    // the hour itself.
    const QString s1 = german.toString(d1, QStringLiteral("dd.MMMM.yyyy h:mm%1")).replace(QStringLiteral("%1"), hour);
    const QString s2 =
        german.toString(d2, d1.date() == d2.date() ? QStringLiteral("h:mm%1") : QStringLiteral("h:mm%1 dd.MMMM.yyyy"))
            .replace(QStringLiteral("%1"), hour);
    const QString word = n < 2 ? tr("Bild") : tr("Bilder");
    // Less than a minute between first and last picture shows one time only. Otherwise the text
    // reads like 05.März.2020 9:07h - 11:30h (12 Bilder), with the second date added when the days
    // differ.
    if (d1.isValid() && d2.isValid() && d1.secsTo(d2) > 59)
        return QStringLiteral("%1 - %2 (%3 %4)").arg(s1, s2).arg(n).arg(word);
    return QStringLiteral("%1 (%3 %4)").arg(s1).arg(n).arg(word);
}

QVariant ETImageListModelClustered::clusterHeaderData(const Range& range, int role) const
{
    if (role == Qt::SizeHintRole)
        return HeaderSize;
    if (role != Qt::DecorationRole)
        return QVariant();
    QImage header(HeaderSize, QImage::Format_ARGB32);
    header.fill(Qt::gray);
    QPainter painter(&header);
    painter.setPen(Qt::black);
    painter.drawRect(header.rect().adjusted(1, 1, -1, -1));
    painter.drawText(QPoint(15, 15), clusterHeaderText(range));
    painter.end();
    return header;
}

void ETImageListModelClustered::reOrganize()
{
    if (!m_owner || m_owner->clusterSourceImages().isEmpty()) {
        // Without source pictures only the headers go; the pictures and the marks stay as they
        // are.
        beginResetModel();
        m_clusters.clear();
        endResetModel();
        return;
    }
    std::unique_ptr<ETProgressDisplay> progress = ETItemUserInterface::startProgress(tr("Neuorganisation"), 1);
    const ETImageClusterOwner::Clusters result = m_owner->compileClusters();
    // The ranges are in place before setImages runs, so whatever reads the clusters meanwhile
    // finds the new ones. Marks set by hand give way to the compiled selection, and resetModel
    // comes last, when all three belong together.
    m_clusters = result.ranges;
    setImages(result.images, false);
    m_marked = result.selected;
    resetModel();
}
