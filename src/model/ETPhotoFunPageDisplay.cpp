/*
 * Works out the sizes, the layers and the quality with which a page is shown. displaySize and
 * displayRect start from the page's own size and widen it by the margins that decorationMargins
 * derives from the surrounding; a page without one keeps its plain size. The remaining methods
 * stand alone and do not look at the surrounding.
 */
#include "ETPhotoFunPageDisplay.h"

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSurrounding.h"

#include <QMargins>

#include <algorithm>
#include <cmath>

namespace {

// Margins the surrounding adds around the page: left, top, right, bottom.
QMargins decorationMargins(const ETPhotoFunSurrounding* rule, const ETPhotoFunPage* page)
{
    const QRect inner = rule->pageRect(page);
    const QSize outer = rule->size(page);
    if (inner.isNull() || !outer.isValid())
        return QMargins();
    // QRect::right() is left + width - 1, hence the extra - 1: an inner page at x 20 and 100 wide
    // has right() 119, and an outer width of 150 leaves 30 on the right.
    return QMargins(inner.left(), inner.top(), outer.width() - inner.right() - 1,
                    outer.height() - inner.bottom() - 1);
}

} // namespace

QSize ETPhotoFunPageDisplay::displaySize(int flags) const
{
    QSize result = (flags & WithBleed) ? myPage.fullSize() : myPage.usableSize();
    if (flags & WithoutDecoration)
        return result;
    if (const ETPhotoFunSurrounding* rule = myPage.decorationRule()) {
        const QMargins margins = decorationMargins(rule, &myPage);
        result += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    return result;
}

QRect ETPhotoFunPageDisplay::displayRect(int flags) const
{
    QRect result(QPoint(0, 0), myPage.usableSize());
    if (flags & WithoutDecoration)
        return result;
    if (const ETPhotoFunSurrounding* rule = myPage.decorationRule())
        result = result.marginsAdded(decorationMargins(rule, &myPage));
    return result;
}

QSize ETPhotoFunPageDisplay::initialAreaSize(const QSize& size) const
{
    const QSize usable = myPage.usableSize();
    if (size.width() <= 0 || size.height() <= 0)
        return QSize(100, 100);
    // On a usable page of 2000 by 2000 a picture of 4000 by 3000 gets f = min(0.25, 0.333) and
    // becomes 1000 by 750.
    const double f = std::min(double(usable.width()) / size.width() * 0.5,
                              double(usable.height()) / size.height() * 0.5);
    const int width = static_cast<int>(std::lround(size.width() * f));
    const int height = static_cast<int>(std::lround(size.height() * f));
    // Each side is raised on its own, so a very narrow picture loses its aspect here.
    return QSize(std::max(width, 100), std::max(height, 100));
}

int ETPhotoFunPageDisplay::qualityLevel(double resolution) const
{
    const ETPhotoFunPageListModel* model = myPage.model();
    return model ? model->qualityLevel(resolution) : -1;
}

int ETPhotoFunPageDisplay::layerOfAreaType(uint areaType)
{
    switch (areaType) {
    case IMAGEBACKGROUNDAREA: return 2;
    case DUMMYAREA: return 4;
    case IMAGEAREA:
    case CLIPARTAREA: return 5;
    case TEXTAREA: return 6;
    case CALENDARIUMAREA: return 7;
    default: return -1;
    }
}
