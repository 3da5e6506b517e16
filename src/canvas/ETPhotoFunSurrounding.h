#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

class ETPhotoFunPage;
class ETPhotoFunPagePropertiesAbstract;

// What the editor draws around a page (binding, spiral, frame, a mock-up
// picture). The product-type configuration owns the surroundings of its
// family and hands a page the first one that declares itself responsible.
// A surrounding works in its own coordinates: the page lies at pageRect
// inside a canvas of the given size.
class ETPhotoFunSurrounding
{
public:
    ETPhotoFunSurrounding() = default;
    virtual ~ETPhotoFunSurrounding();

    ETPhotoFunSurrounding(const ETPhotoFunSurrounding&) = delete;
    ETPhotoFunSurrounding& operator=(const ETPhotoFunSurrounding&) = delete;

    // Whether this surrounding is drawn around the page described by the
    // properties, in a document of pageCount pages at list position pageIndex.
    virtual bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                                  int pageIndex) const;
    // Page plus surrounding; (-1, -1) for none.
    virtual QSize size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const;
    // Where the page lies inside the surrounding; null for none.
    virtual QRect pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const;
    // The same for a page, with the page count of its document (-1 without one).
    QSize size(const ETPhotoFunPage* page) const;
    QRect pageRect(const ETPhotoFunPage* page) const;
    // Drawn over the page's items (true) or under them.
    virtual bool isOnTop() const { return true; }
    // The surrounding's rectangle in the coordinates of the page's spread.
    QRectF boundingRect(const ETPhotoFunPage* page) const;

private:
    static int pageCountOf(const ETPhotoFunPage* page);
};
