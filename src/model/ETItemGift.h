// The orderable item of a gift: ordered as the gift document's product. A
// client-assembled gift whose only content is one filled picture area can be
// printed from that picture ("optimize" 1 in its order position).
#pragma once

#include "ETItemPrintFun.h"

class ETPhotoFunModelGift;

class ETItemGift : public ETItemPrintFun
{
    Q_OBJECT

public:
    explicit ETItemGift(ETPhotoFunModel* model);
    ~ETItemGift() override;

    // Only the gift's own product.
    bool acceptsProduct(ETProductAbstract* product) override;
    // canOptimize(): the "optimize" of the gift's order position.
    bool optimizesPosition() override;
    // Combined when client-assembled, else separate; the earlier job is deleted.
    ETOptimizeJob* createOptimizeJob() override;
    // Not client-assembled: true. Otherwise false for a greyscale type, or
    // when a renderable page has two picture areas, a text, a calendar or a
    // content background.
    bool canOptimizeLayout() override;
    // There is exactly one picture area over the renderable pages and it holds a picture.
    bool canOptimizeImage() override;
    ETProductAbstract* product() override;
    // The document as a gift; null when it is none (or gone).
    virtual ETPhotoFunModelGift* giftModel();

    bool canOptimize();
};
