/*
 * Draws one page's help lines so that they run on evenly across a spread. The constructor fixes
 * size, pen and place once, while paint asks the page afresh for spacing, usable size and offset.
 * The item's origin is the centre of the full page, so both the position and the painting shift by
 * half the size.
 */
#include "ETGraphicsGrid.h"

#include "ETAppearanceConfig.h"
#include "ETConfigEditor.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETRenderFlags.h"

#include <QPainter>

namespace {

// The page types that may show the display helpers (grid and the like).
constexpr int HelperPageTypes = NORMALPAGE | SPINE | FULLCOVER | CALENDARFRONT | HOLEPAGEEXTRA;

int gridSpacing(const ETPhotoFunPage* page)
{
    // Tenths of a millimetre; the preference is in millimetres.
    return page->model() ? page->model()->gridSpacing() : ETConfigEditor::instance()->gridSpacing() * 10;
}

} // namespace

ETGraphicsGrid::ETGraphicsGrid(ETPhotoFunPage* page, QGraphicsItem* parent) : QGraphicsItem(parent), myPage(page)
{
    // Without a page mySize stays invalid, so boundingRect is empty and paint returns early.
    if (!page)
        return;
    mySize = page->fullSize();
    QColor colour = ETAppearanceConfig::instance()->color(13);
    colour.setAlpha(128);
    myPen = QPen(colour, 0, Qt::SolidLine);
    myPen.setCosmetic(true);
    const QPoint offset = page->buddies() ? page->buddies()->pageOffset(page) : QPoint(0, 0);
    setPos(QPointF(offset - page->pageGeometry().bleedOffset()) + QPointF(mySize.width() / 2.0, mySize.height() / 2.0));
}

QRectF ETGraphicsGrid::boundingRect() const
{
    if (!mySize.isValid())
        return QRectF();
    return QRectF(-mySize.width() / 2.0, -mySize.height() / 2.0, mySize.width(), mySize.height());
}

void ETGraphicsGrid::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    // The preview is recognised by the whole flag value, not by single bits.
    if (!myPage || !ETRenderFlags::has(flags, ETRenderFlags::Content) || ETRenderFlags::has(flags, ETRenderFlags::TextOnly)
        || flags == PreviewFlags || !ETRenderFlags::has(flags, ETRenderFlags::Grid) || !(myPage->type() & HelperPageTypes))
        return;
    const int g = gridSpacing(myPage);
    // The loops below divide by the spacing, so zero must not get past here.
    if (g <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->save();
    painter->translate(-mySize.width() / 2.0, -mySize.height() / 2.0);
    const QSize s = myPage->usableSize();
    const QPoint o = myPage->buddies() ? myPage->buddies()->pageOffset(myPage) : QPoint(0, 0);
    painter->save();
    painter->translate(myPage->pageGeometry().bleedOffset());
    painter->setPen(myPen);
    for (int k = 1; k <= s.height() / g; ++k) {
        // Subtracting the page offset's remainder lines the grid up with the spread. With spacing
        // 50 and an offset of 2130 the remainder is 30, so the first line falls at 20, which is
        // 2150 on the spread.
        const int y = k * g - o.y() % g;
        painter->drawLine(0, y, s.width() - 1, y);
    }
    for (int k = 1; k <= s.width() / g; ++k) {
        const int x = k * g - o.x() % g;
        painter->drawLine(x, 0, x, s.height() - 1);
    }
    painter->restore();
    painter->restore();
}
