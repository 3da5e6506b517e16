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
    if (mySourceType.id() != myTargetType.id()) {
        for (ETPhotoFunPage* page : myModel->pageListModel()->pages())
            page->background()->removeBackgroundType(FrameBackgroundKey);
    }
    scaleAreas();
    return true;
}
