/*
 * Gives surroundings their neutral defaults and turns a page into the properties and page count
 * that the virtual size and pageRect take. Subclasses override those two, and boundingRect
 * combines the results into a place in the spread.
 */
#include "ETPhotoFunSurrounding.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"

ETPhotoFunSurrounding::~ETPhotoFunSurrounding() = default;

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

// Reads the page without a null test, so callers check it first.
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

QRectF ETPhotoFunSurrounding::boundingRect(const ETPhotoFunPage* page) const
{
    const QRect r = pageRect(page);
    const QPoint o = page && page->buddies() ? page->buddies()->pageOffset(const_cast<ETPhotoFunPage*>(page))
                                             : QPoint(0, 0);
    // Moves the canvas back by the page's place inside it: with offset 0 and a page at (100, 100),
    // the rectangle starts at (-100, -100).
    return QRectF(QPointF(o.x() - r.left(), o.y() - r.top()), QSizeF(size(page)));
}
