#include "ETAutoBookCompiler.h"

#include "ETClusterList.h"

ETAutoBookCompiler::ETAutoBookCompiler(const QList<ETTemplateList*>& templateLists, int pageValue,
                                       const ETProductType& productType, const ETImageList& images)
    : m_templateLists(templateLists)
    , m_pageValue(pageValue)
    , m_productType(productType)
    , m_images(images)
{
}

void ETAutoBookCompiler::compile()
{
    m_ordered.clear();
    m_ranges.clear();
    m_selected.clear();
    ETClusterList clusters;
    clusters.clusterByTime(m_images, ClusterGapHours);
    for (int k = 0; k < clusters.count(); ++k) {
        const ETImageList pictures = clusters.imagesOf(k);
        const int first = int(m_ordered.size());
        m_ordered << pictures;
        m_ranges << qMakePair(first, int(m_ordered.size()) - 1);
        for (ETImage* image : pictures)
            m_selected.insert(image);
    }
}
