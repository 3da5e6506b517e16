#pragma once

#include <QGraphicsItem>
#include <QSize>

class ETPhotoFunBackground;
class ETPhotoFunPosition;

// Canvas item of one background type of a page: it lies centred on the
// page's full rectangle (bleed included), follows the page's geometry and
// paints the template picture the background holds for its type, over the
// page or over the whole spread. Only the content background's item takes
// drops: pictures, templates and cliparts dropped on the page.
class ETGraphicsBackground : public QGraphicsItem
{
public:
    ETGraphicsBackground(ETPhotoFunBackground* background, int kind, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    virtual QSize size() const { return mySize; }
    // Takes the size and place of the page's full rectangle in its spread.
    virtual void updateGeometry();

    ETPhotoFunBackground* background() const { return myBackground; }
    int kind() const { return myKind; }
    int geometryUpdates() const { return myGeometryUpdates; }

    // The drop position on the page of a point in item coordinates: a 1 x 1 rectangle there.
    ETPhotoFunPosition positionAt(const QPointF& point) const;

    // The part of a picture a single page shows: the largest centred part of
    // the page's proportions.
    static QRect singlePageSource(const QSize& picture, const QSize& page);
    // The part of a picture a page of a spread shows. target: the extent the
    // picture covers (the spread or the page), page: the page's full size,
    // pageOffset: the page's offset in the spread counted in full page sizes;
    // moved: whether each page shows its own part (else a centred spread
    // picture shows its middle).
    static QRect spreadSource(const QSize& picture, const QSize& target, const QSize& page, const QPoint& pageOffset,
                              bool spread, bool ownPart);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    ETPhotoFunBackground* myBackground;
    int myKind;
    QSize mySize{-1, -1};
    int myGeometryUpdates = 0;
};
