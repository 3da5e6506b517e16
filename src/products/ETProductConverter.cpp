/*
 * Records the source type and the size of the cover spread while the document still has its old
 * type, then rescales the areas once the type has changed. scaleAreas() compares the spread it
 * finds with the recorded size, so the converter must be built before the type change and
 * scaleAreas() called after it. Without a model both steps do nothing.
 */
#include "ETProductConverter.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"

#include <cmath>

namespace {

// A type without a usable size gives no ratio: its areas keep their places
// rather than being moved to infinity.
QPointF usableFactors(const QSizeF& ratio)
{
    // Each axis is tested alone: a ratio of 1.5 by infinity gives the factors 1.5 and 1.0. Zero,
    // negative and NaN values also become 1.0.
    const auto usable = [](double f) { return std::isfinite(f) && f > 0.0 ? f : 1.0; };
    return QPointF(usable(ratio.width()), usable(ratio.height()));
}

} // namespace

ETProductConverter::ETProductConverter(ETPhotoFunModel* model, const ETProductType& target)
    : myModel(model)
    , mySourceType(model ? model->productType() : ETProductType(0))
    , myTargetType(target)
    , myCoverSpreadSize(-1, -1)
{
    if (!myModel)
        return;
    // Every cover page lies in the one cover spread; the spine page is skipped.
    for (ETPhotoFunPage* page : myModel->pageListModel()->pages()) {
        if (page->isSpine() || !page->isCover())
            continue;
        if (ETFotoBookPageBundle* spread = page->buddies())
            myCoverSpreadSize = spread->size();
    }
}

ETProductConverter::~ETProductConverter() = default;

bool ETProductConverter::canConvert() const
{
    return true;
}

void ETProductConverter::scaleAreas()
{
    if (!myModel)
        return;
    const QPointF normalFactors =
        usableFactors(ETProductType::scaleFactors(mySourceType, myTargetType, NORMALPAGE));
    for (ETPhotoFunPage* page : myModel->pageListModel()->pages()) {
        ETPhotoFunAreaList areas = page->areas().filterByType(ALLAREATYPES);
        if (page->isSpine() || !page->isCover()) {
            areas.scaleAll(normalFactors, true);
            continue;
        }
        ETFotoBookPageBundle* spread = page->buddies();
        // The size stays -1 x -1 when no cover spread was measured; the areas of this page then
        // keep their places, and the division below never sees zero.
        if (!spread || myCoverSpreadSize.width() <= 0 || myCoverSpreadSize.height() <= 0)
            continue;
        const QSize now = spread->size();
        // The cast keeps the fraction: a spread that grew from 4000 to 5000 pixels gives 1.25,
        // where integer division would give 1.
        const QPointF coverFactors = usableFactors(QSizeF(double(now.width()) / myCoverSpreadSize.width(),
                                                          double(now.height()) / myCoverSpreadSize.height()));
        for (ETPhotoFunArea* area : areas) {
            const auto* text = qobject_cast<ETPhotoFunText*>(area);
            // Areas of other kinds make the cast null and are scaled like ordinary texts.
            if (text && text->isSpineText())
                continue;
            area->scale(coverFactors, true);
        }
    }
}
