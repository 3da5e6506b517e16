/*
 * Draws and measures what lies around a page, and supplies the drawing helpers for it. The calls
 * that take a page are thin fronts: they test it for null, fetch its properties and the page count
 * of its document, and pass both to the overload of the same name that works on properties. Those
 * overloads answer neutrally here, with an invalid size, a null rectangle and no painting. Page
 * matching compares the product type, page type, alignment and index given to the constructor with
 * those of a page.
 */
#include "ETPhotoFunSurrounding.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPagePropertiesAbstract.h"
#include "ETSurroundingPictures.h"

#include <QPainter>

ETPhotoFunSurrounding::ETPhotoFunSurrounding() = default;

ETPhotoFunSurrounding::ETPhotoFunSurrounding(const ETProductType& productType, int pageTypes, int alignments,
                                             int pageIndex)
    : myProductType(productType), myPageTypes(pageTypes), myAlignments(alignments), myPageIndex(pageIndex)
{
}

ETPhotoFunSurrounding::~ETPhotoFunSurrounding() = default;

int ETPhotoFunSurrounding::surroundingType() const
{
    return 0;
}

bool ETPhotoFunSurrounding::isResponsibleFor(const ETPhotoFunPagePropertiesAbstract*, int, int) const
{
    return false;
}

QSize ETPhotoFunSurrounding::size(const ETPhotoFunPagePropertiesAbstract*, int) const
{
    return QSize(-1, -1);
}

QRect ETPhotoFunSurrounding::pageRect(const ETPhotoFunPagePropertiesAbstract*, int) const
{
    return QRect();
}

void ETPhotoFunSurrounding::paint(QPainter*, const ETPhotoFunPagePropertiesAbstract*, int) const
{
}

bool ETPhotoFunSurrounding::acceptsPage(const ETPhotoFunPagePropertiesAbstract* properties, int pageIndex) const
{
    // The page count plays no part.
    if (!properties)
        return false;
    // An index of -1 fits a page at any position.
    if (myPageIndex != -1 && myPageIndex != pageIndex)
        return false;
    if (!(properties->productType() == myProductType))
        return false;
    // Types and alignments are bit masks: a mask of 5 takes the values 1 and 4 but not 2, and a
    // mask of 0 refuses every page.
    if ((myPageTypes & static_cast<int>(properties->type())) == 0)
        return false;
    return (myAlignments & static_cast<int>(properties->alignment())) != 0;
}

// The properties are dereferenced untested, so they must not be null.
QSize ETPhotoFunSurrounding::pageSize(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount)
{
    return properties->productType().bleedMargins(properties, pageCount).usableSize();
}

// Leaves the painter changed; a caller that needs its old pen and brush has to save them first.
// Width 0 makes the pen cosmetic, so the line stays one pixel wide at any painter scale.
void ETPhotoFunSurrounding::useOutlinePen(QPainter* painter)
{
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void ETPhotoFunSurrounding::paintPageBlockEdge(QPainter* painter, const QRect& r, bool onTheLeft)
{
    // The top and bottom edges run 52 beyond the page to the block's outer
    // edge; four page edges and the outer edge lie between.
    const int outer = onTheLeft ? r.left() - 52 : r.right() + 52;
    const int inner = onTheLeft ? r.right() : r.left();
    painter->drawLine(QPoint(outer, r.top()), QPoint(inner, r.top()));
    painter->drawLine(QPoint(outer, r.bottom()), QPoint(inner, r.bottom()));
    // With the block on the left and r.left() at 100, the page edges fall at x = 100, 87, 74 and
    // 61, and the outer edge at 48. They stop 10 short of the top and bottom, while the outer edge
    // runs the full height.
    for (int i = 0; i <= 39; i += 13) {
        const int x = onTheLeft ? r.left() - i : r.right() + i;
        painter->drawLine(QPoint(x, r.top() + 10), QPoint(x, r.bottom() - 10));
    }
    painter->drawLine(QPoint(outer, r.top()), QPoint(outer, r.bottom()));
}

QRect ETPhotoFunSurrounding::centredRect(const QPoint& centre, const QSize& size)
{
    // Halves are cut to whole numbers: a width of 5 around x = 10 covers 8 to 12, a width of 4
    // covers 8 to 11.
    return QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size);
}

void ETPhotoFunSurrounding::paintBarcodeDummy(QPainter* painter, const QPoint& centre, const QSize& size)
{
    const QRect field = centredRect(centre, size);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(field, QBrush(QColor(100, 100, 150, 55), Qt::SolidPattern));
    // Drawn after the tint so that it lies on top, and stretched to fill the field.
    painter->drawImage(field, ETSurroundingPictures::barcodeDummy());
    painter->restore();
}

// The page must not be null; the callers here test it first.
int ETPhotoFunSurrounding::pageCountOf(const ETPhotoFunPage* page)
{
    // The normal pages of the page's document; a page outside any document has none.
    ETPhotoFunPageListModel* pages = page->model();
    return pages ? pages->numberOfPages(false, false) : -1;
}

QSize ETPhotoFunSurrounding::size(const ETPhotoFunPage* page) const
{
    return page ? size(&page->properties(), pageCountOf(page)) : QSize(-1, -1);
}

QRect ETPhotoFunSurrounding::pageRect(const ETPhotoFunPage* page) const
{
    return page ? pageRect(&page->properties(), pageCountOf(page)) : QRect();
}

void ETPhotoFunSurrounding::paint(QPainter* painter, const ETPhotoFunPage* page) const
{
    if (painter && page)
        paint(painter, &page->properties(), pageCountOf(page));
}

void ETPhotoFunSurrounding::paint(QPainter* painter, qreal scale, const ETPhotoFunPage* page) const
{
    if (!painter)
        return;
    painter->save();
    // Scaling sits between save and restore, so the caller's transformation survives.
    painter->scale(scale, scale);
    paint(painter, page);
    painter->restore();
}

QRectF ETPhotoFunSurrounding::boundingRect(const ETPhotoFunPage* page) const
{
    const QRect r = pageRect(page);
    const QPoint o = page && page->buddies() ? page->buddies()->pageOffset(const_cast<ETPhotoFunPage*>(page))
                                             : QPoint(0, 0);
    // Shifts the surrounding so that its page rectangle lands on the page's offset in the spread:
    // offset (100, 0) and a page rectangle starting at (30, 20) give a top left of (70, -20). A
    // null page yields an invalid rectangle at the origin.
    return QRectF(QPointF(o.x() - r.left(), o.y() - r.top()), QSizeF(size(page)));
}
