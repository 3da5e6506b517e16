#pragma once

#include "ETProductType.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

class ETPhotoFunPage;
class ETPhotoFunPagePropertiesAbstract;
class QImage;
class QPainter;

// What the editor draws around a page (binding, spiral, frame, a mock-up
// picture). The product-type configuration owns the surroundings of its
// family and hands a page the first one that declares itself responsible.
// A surrounding works in its own coordinates (tenths of a millimetre, origin
// at its top-left corner): the page lies at pageRect inside a canvas of the
// given size, and paint draws in those coordinates.
class ETPhotoFunSurrounding
{
public:
    // A surrounding for no product type, page type or alignment.
    ETPhotoFunSurrounding();
    // One for pages of the product type whose page type and alignment meet
    // the masks, limited to the page at pageIndex of its document (-1: any).
    ETPhotoFunSurrounding(const ETProductType& productType, int pageTypes, int alignments, int pageIndex);
    virtual ~ETPhotoFunSurrounding();

    ETPhotoFunSurrounding(const ETPhotoFunSurrounding&) = delete;
    ETPhotoFunSurrounding& operator=(const ETPhotoFunSurrounding&) = delete;

    // The kind of surrounding (ETPhotoFunSurroundingType); 0 here.
    virtual int surroundingType() const;
    // Whether this surrounding is drawn around the page described by the
    // properties, in a document of pageCount pages at list position pageIndex.
    virtual bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                                  int pageIndex) const;
    // Page plus surrounding; (-1, -1) for none.
    virtual QSize size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const;
    // Where the page lies inside the surrounding; null for none.
    virtual QRect pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const;
    // Draws the surrounding in its own coordinates; nothing here.
    virtual void paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const;

    // The same for a page, with the page count of its document (-1 without one).
    QSize size(const ETPhotoFunPage* page) const;
    QRect pageRect(const ETPhotoFunPage* page) const;
    void paint(QPainter* painter, const ETPhotoFunPage* page) const;
    // paint(painter, page) at the given scale.
    void paint(QPainter* painter, qreal scale, const ETPhotoFunPage* page) const;
    // Drawn over the page's items (true) or under them.
    virtual bool isOnTop() const { return true; }
    // The surrounding's rectangle in the coordinates of the page's spread:
    // placed so that the page lies at its offset in the spread.
    virtual QRectF boundingRect(const ETPhotoFunPage* page) const;

    ETProductType productType() const { return myProductType; }
    int pageTypes() const { return myPageTypes; }
    int alignments() const { return myAlignments; }
    int pageIndex() const { return myPageIndex; }

protected:
    // The rule of every surrounding limited by product type, masks and index.
    bool acceptsPage(const ETPhotoFunPagePropertiesAbstract* properties, int pageIndex) const;
    // The page's size (tenths of a millimetre) from its product type's geometry.
    static QSize pageSize(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount);
    // The black hairline of outlines and page-block edges.
    static void useOutlinePen(QPainter* painter);
    // The edge of the page block beside the page: on its left side (a left
    // page) or on its right side.
    static void paintPageBlockEdge(QPainter* painter, const QRect& page, bool onTheLeft);
    // The barcode dummy on its tinted field, centred on the point.
    static void paintBarcodeDummy(QPainter* painter, const QPoint& centre, const QSize& size);
    // A rectangle of the size whose centre is the point (halves truncated).
    static QRect centredRect(const QPoint& centre, const QSize& size);
    // The normal pages of the page's document; -1 for a page outside one.
    static int pageCountOf(const ETPhotoFunPage* page);

private:

    ETProductType myProductType;
    int myPageTypes = 0;
    int myAlignments = 0;
    int myPageIndex = -1;
};
