// The assistant's side of the clustered picture list: it runs the book
// compiler on the inputs the assistant gives and builds the cluster lists.
// The assistant derives from it and answers the inputs.
#pragma once

#include "ETImageClusterOwner.h"
#include "ETProductType.h"

class ETTemplateList;

class ETAutoBookClusterOwner : public ETImageClusterOwner
{
public:
    // The compiler's inputs.
    virtual QList<ETTemplateList*> templateLists() = 0;
    // The value the document model gives for its pages.
    virtual int documentPageValue() = 0;
    virtual ETProductType productType() = 0;

    Clusters compileClusters() override;
    ETClusterList* createClusterList(const QVariantMap& parameters, const QList<QList<ClusterItem>>& clusters) override;
};
