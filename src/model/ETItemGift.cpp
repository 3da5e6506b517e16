/*
 * Decides whether a gift can be printed from its single picture. canOptimize joins a test of the
 * page layout with a test of the picture, and the order position takes its answer through
 * optimizesPosition().
 */
#include "ETItemGift.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunModelGift.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"

ETItemGift::ETItemGift(ETPhotoFunModel* model) : ETItemPrintFun(QStringLiteral("gift"), model, -1)
{
}

ETItemGift::~ETItemGift() = default;

bool ETItemGift::acceptsProduct(ETProductAbstract* product)
{
    // Without the null test, a null product would match a gift whose document is gone.
    return product && product == this->product();
}

bool ETItemGift::optimizesPosition()
{
    return canOptimize();
}

ETOptimizeJob* ETItemGift::createOptimizeJob()
{
    return storeJobForAssemblyWay();
}

bool ETItemGift::canOptimizeLayout()
{
    if (!isClientAssembled())
        return true;
    ETPhotoFunModel* document = model();
    if (!document || document->productType().isGrayscale())
        return false;
    for (ETPhotoFunPage* page : document->pageListModel()->renderablePages()) {
        const ETPhotoFunAreaList& areas = page->areas();
        // Counts per page: two pages with one picture area each pass here and are stopped by
        // canOptimizeImage, which counts across pages.
        if (areas.filterByType(ABSTRACTIMAGEAREA).size() >= 2 || !areas.filterByType(TEXTAREA).isEmpty()
            || !areas.filterByType(CALENDARIUMAREA).isEmpty() || page->hasBackground(500))
            return false;
    }
    return true;
}

bool ETItemGift::canOptimizeImage()
{
    ETPhotoFunModel* document = model();
    if (!document)
        return false;
    ETPhotoFunArea* single = nullptr;
    for (ETPhotoFunPage* page : document->pageListModel()->renderablePages()) {
        const ETPhotoFunAreaList pictures = page->areas().filterByType(ABSTRACTIMAGEAREA);
        if (pictures.isEmpty())
            continue;
        // The area found on an earlier page is still set, so a second one on a later page ends the
        // search.
        if (pictures.size() > 1 || single)
            return false;
        single = pictures.first();
    }
    // No area at all, or one without a picture, gives false.
    return single && single->image();
}

ETProductAbstract* ETItemGift::product()
{
    return model() ? model()->product() : nullptr;
}

ETPhotoFunModelGift* ETItemGift::giftModel()
{
    return qobject_cast<ETPhotoFunModelGift*>(model());
}

bool ETItemGift::canOptimize()
{
    return canOptimizeLayout() && canOptimizeImage();
}
