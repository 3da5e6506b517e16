#include "ETGiftConverter.h"

#include "ETPhotoFunBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"

namespace {

// The background key under which a page keeps its frame.
constexpr int FrameBackgroundKey = 1024;

} // namespace

ETGiftConverter::ETGiftConverter(ETPhotoFunModel* model, const ETProductType& target)
    : ETProductConverter(model, target)
{
}

bool ETGiftConverter::convert()
{
    if (!myModel || mySourceType == myTargetType)
        return false;
    myModel->setProductType(myTargetType, true);
    // Another kind of product loses its frames; a product of the same kind
    // (another size or group of the wall decoration) keeps only a frame that
    // is sold with it.
    const bool otherKind = mySourceType.id() != myTargetType.id();
    for (ETPhotoFunPage* page : myModel->pageListModel()->pages()) {
        if (otherKind)
            page->background()->removeBackgroundType(FrameBackgroundKey);
        else
            page->background()->removeFrameNotFor(myTargetType);
    }
    scaleAreas();
    return true;
}
