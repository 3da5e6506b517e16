// The picture pool of the book assistant grouped into clusters (events by
// capture time, as the assistant's book compiler finds them). Each cluster
// is introduced by a header row with its time span and picture count. The
// pictures stay the base list (in cluster order); this model adds the
// cluster ranges, the header rows and the pictures marked for the
// assistant. Removing pictures makes the compiler organise the clusters
// again.
#pragma once

#include "ETImageClusterOwner.h"
#include "ETImageListModel.h"

#include <QList>
#include <QPair>
#include <QSet>

class ETClusterList;

class ETImageListModelClustered : public ETImageListModel
{
    Q_OBJECT

public:
    using Range = QPair<int, int>;

    explicit ETImageListModelClustered(ETImageClusterOwner* owner, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    ETImageList imagesOfIndexes(const QModelIndexList& indexes) const override;
    void removeImages(const ETImageList& images) override;
    QModelIndex indexOfImage(ETImage* image) const override;
    bool isImageMarked(ETImage* image) const override;
    using ETImageListModel::imageAt;
    ETImage* imageAt(const QModelIndex& index) const override;

    // The picture index of a row; -1 for a header row.
    int sourceIndex(int row) const;
    bool isHeaderRow(const QModelIndex& index) const;
    ETImage* imageAtRow(const QModelIndex& index) const { return imageAt(index); }

    // Marks or unmarks the picture of a row; header rows are left alone.
    void toggleMark(const QModelIndex& index);
    const QSet<ETImage*>& marked() const { return m_marked; }
    const QList<Range>& clusters() const { return m_clusters; }

    // Pictures and clusters from a flat list in which a null opens each
    // cluster; empty clusters are dropped.
    void setClusteredPictures(const ETImageList& flat);
    // The flat form of the clusters: per cluster a null, then its pictures.
    ETImageList flatList() const;
    // Moves dragged pictures before or behind the row of target.
    void moveImages(const ETImageList& images, const QModelIndex& target, bool before);
    // A cluster list mirroring the clusters (ranges clipped to the list),
    // marked pictures selected with weight 0.0; null without clusters. The
    // caller owns it.
    ETClusterList* createClusterList(const QVariantMap& parameters) const;

    QVariant clusterHeaderData(const Range& range, int role) const;
    QString clusterHeaderText(const Range& range) const;

public slots:
    virtual void reOrganize();
    void moveUpClusters(int removedImage);

private:
    // The cluster whose header or pictures the row shows, -1 after the last.
    int clusterOfRow(int row, bool* header) const;

    ETImageClusterOwner* const m_owner;
    QList<Range> m_clusters;
    QSet<ETImage*> m_marked;
};
