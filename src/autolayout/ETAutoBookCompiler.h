// The book assistant's compiler, as far as the picture lists need it: from
// the owner's templates, a value of its document, its product type and its
// pictures it gives the pictures in order, the clusters as index ranges
// over them and the pictures it chose for the book.
#pragma once

#include "ETImageList.h"
#include "ETProductType.h"

#include <QList>
#include <QPair>
#include <QSet>

class ETTemplateList;

class ETAutoBookCompiler
{
public:
    // The clustering mode (ETClusterGenerator): a new cluster after a gap of
    // more than ten minutes.
    static constexpr int ClusteringMode = 0;

    ETAutoBookCompiler(const QList<ETTemplateList*>& templateLists, int pageValue, const ETProductType& productType,
                       const ETImageList& images);

    // Orders the pictures by capture time and groups them into clusters;
    // every picture is chosen.
    void compile();

    const ETImageList& orderedImages() const { return m_ordered; }
    const QList<QPair<int, int>>& clusterRanges() const { return m_ranges; }
    const QSet<ETImage*>& selectedImages() const { return m_selected; }

    int pageValue() const { return m_pageValue; }
    const ETProductType& productType() const { return m_productType; }
    const QList<ETTemplateList*>& templateLists() const { return m_templateLists; }

private:
    QList<ETTemplateList*> m_templateLists;
    int m_pageValue = 0;
    ETProductType m_productType;
    ETImageList m_images;
    ETImageList m_ordered;
    QList<QPair<int, int>> m_ranges;
    QSet<ETImage*> m_selected;
};
