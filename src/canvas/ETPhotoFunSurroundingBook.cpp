/*
 * Lays out and draws what surrounds a book page, with the alignment deciding which side is the
 * outer one. size and pageRect share the same margins and have to change together, because the
 * drawing takes its positions from pageRect. paint calls paintBook with the photo-paper choice
 * off; paintBook then draws the block edge, the fold or shadow, and finally the logo and barcode
 * dummy.
 */
#include "ETPhotoFunSurroundingBook.h"

#include "ETPhotoFunPagePropertiesAbstract.h"
#include "ETPhotoFunSurroundingType.h"
#include "ETSurroundingPictures.h"
#include "ETTheme.h"

#include <QPainter>

namespace {

// Normal, empty and the two hole-page back pages lie in the binding's shadow.
constexpr int ShadowedPageTypes = NORMALPAGE | EMPTYPAGE | HOLEPAGEBACKSIDE | HOLEPAGEEXTRA;

} // namespace

ETPhotoFunSurroundingBook::ETPhotoFunSurroundingBook(const ETProductType& productType, int pageTypes, int alignments,
                                                     int pageIndex)
    : ETPhotoFunSurrounding(productType, pageTypes, alignments, pageIndex)
{
}

int ETPhotoFunSurroundingBook::surroundingType() const
{
    return SURROUNDING_BOOK;
}

bool ETPhotoFunSurroundingBook::isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int,
                                                 int pageIndex) const
{
    return acceptsPage(properties, pageIndex);
}

QSize ETPhotoFunSurroundingBook::size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    const QSize page = pageSize(properties, pageCount);
    if (properties->type() == SPINE)
        return QSize(page.width(), page.height() + 200);
    // The height gains 100 above and 100 below, the width 100 on the outer side alone: a 2000 x
    // 3000 page gives 2100 x 3200.
    return QSize(page.width() + 100, page.height() + 200);
}

QRect ETPhotoFunSurroundingBook::pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    const QSize page = pageSize(properties, pageCount);
    // A left page has its outer margin on the left and so starts at x 100; otherwise the page
    // starts at 0 and any side margin falls to its right.
    return QRect(properties->alignment() == ALIGNLEFT ? 100 : 0, 100, page.width(), page.height());
}

void ETPhotoFunSurroundingBook::paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                      int pageCount) const
{
    paintBook(painter, properties, pageCount, false);
}

void ETPhotoFunSurroundingBook::paintBook(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                          int pageCount, bool photoPaper) const
{
    const bool left = properties->alignment() == ALIGNLEFT;
    // A page aligned to neither side has no outer edge to draw, so it gets nothing at all.
    if (!left && properties->alignment() != ALIGNRIGHT)
        return;
    const QRect r = pageRect(properties, pageCount);
    useOutlinePen(painter);
    paintPageBlockEdge(painter, r, left);
    if (photoPaper) {
        // QRect::right() is left + width - 1, so the fold of a left page lies on its last column,
        // still inside the page.
        const int fold = left ? r.right() : r.left();
        painter->drawLine(QPoint(fold, r.top()), QPoint(fold, r.bottom()));
    } else if ((static_cast<int>(properties->type()) & ShadowedPageTypes) != 0) {
        // The shadow picture is centred on the binding edge; only the half on
        // the page shows.
        const int edge = left ? r.right() : r.left();
        painter->save();
        // Intersecting keeps a clip that is already set; the restore below lifts this one before
        // the logo and barcode are drawn.
        painter->setClipRect(r, Qt::IntersectClip);
        painter->drawImage(QRect(edge - 200, r.top(), 400, r.height()),
                           ETSurroundingPictures::decoration(QStringLiteral("normalbinding2.png")));
        painter->restore();
    }
    // Only left-aligned pages go on to the logo and barcode.
    if (!left || !properties->hasBarcode())
        return;
    const bool booklet = properties->isBookletBinding();
    const int x = r.center().x();
    // With the page bottom at 3099, the logo is centred at 2949, or at 2874 for a booklet.
    paintThemeLogo(painter, properties, QPoint(x, r.bottom() - (booklet ? 225 : 150)));
    paintBarcodeDummy(painter, QPoint(x, r.bottom() - (booklet ? 200 : 100)), QSize(380, 160));
}

void ETPhotoFunSurroundingBook::paintThemeLogo(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                               const QPoint& centre)
{
    const ETTheme theme = properties->theme();
    const int id = properties->productType().id();
    // Logos are looked up by product type, so a theme may have one for some products and none for
    // others.
    if (!theme.hasLogo(id))
        return;
    const auto logo = theme.logo(id);
    painter->drawImage(centredRect(centre, logo.size), logo.image);
}
