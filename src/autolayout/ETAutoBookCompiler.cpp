#include "ETAutoBookCompiler.h"

#include "ETCluster.h"
#include "ETClusterGenerator.h"
#include "ETClusterList.h"

#include <memory>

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
    ETClusterGenerator generator;
    const std::unique_ptr<ETClusterList> clusters(generator.generate(m_images, ClusteringMode, nullptr));
    for (const ETCluster* cluster : std::as_const(clusters->clusters)) {
        const ETImageList pictures = cluster->images();
        const int first = int(m_ordered.size());
        m_ordered << pictures;
        m_ranges << qMakePair(first, int(m_ordered.size()) - 1);
        for (ETImage* image : pictures)
            m_selected.insert(image);
    }
}
