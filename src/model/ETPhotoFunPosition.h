#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>

class ETPhotoFunArea;
class ETPhotoFunAreaList;
class ETPhotoFunPage;
class ETPhotoFunPageList;

// Where an area lies: the page whose coordinates the rectangle uses, the
// unrotated rectangle, the rotation about its centre in whole degrees and the
// stacking level. A plain value; the page is never owned.
class ETPhotoFunPosition
{
public:
    // Corner codes of the extreme-coordinate queries: bit 1 = bottom, bit 2 = right.
    enum Corner { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

    ETPhotoFunPosition();
    ETPhotoFunPosition(ETPhotoFunPage* page, const QRect& rect, int rotation, int zPosition);
    explicit ETPhotoFunPosition(ETPhotoFunPage* page);
    ETPhotoFunPosition(ETPhotoFunPage* page, const QPoint& point, int rotation, int zPosition);
    ETPhotoFunPosition(const ETPhotoFunArea* area, const QPoint& localPoint, int zPosition);
    ETPhotoFunPosition(const ETPhotoFunArea* area, const QRect& localRect, int zPosition);

    bool operator==(const ETPhotoFunPosition& other) const;
    bool operator!=(const ETPhotoFunPosition& other) const { return !(*this == other); }

    ETPhotoFunPage* page() const { return myPage; }
    void setPage(ETPhotoFunPage* page) { myPage = page; }
    int rotation() const { return myRotation; }
    void setRotation(int rotation) { myRotation = rotation % 360; }
    QRect rect() const { return myRect; }
    void setRect(const QRect& rect) { myRect = rect; }
    int zPosition() const { return myZPosition; }
    void setZPosition(int z) { myZPosition = z; }

    void addRotation(int degrees);
    void translate(const QPoint& offset);
    void setSize(const QSize& size);
    void setSize(double width, double height);
    void setPoint(const QPoint& point);
    void setTopLeft(const QPointF& point);

    QPoint center() const { return myRect.center(); }
    int width() const { return myRect.width(); }
    int height() const { return myRect.height(); }
    QSize size() const { return myRect.size(); }
    // Unrotated corners: top-left, bottom-left, top-right, bottom-right.
    QList<QPoint> corners() const;
    bool isPointSized() const;
    bool coversWholePage() const;
    QString toString() const;

    QPointF rotatedTopLeft() const;
    QPointF rotatedBottomLeft() const;
    QPointF rotatedTopRight() const;
    QPointF rotatedBottomRight() const;
    void moveRotatedTopLeft(const QPointF& point);
    void moveRotatedBottomLeft(const QPointF& point);
    void moveRotatedTopRight(const QPointF& point);
    void moveRotatedBottomRight(const QPointF& point);
    int rotatedBottom(int* corner = nullptr) const;
    int rotatedTop(int* corner = nullptr) const;
    int rotatedRight(int* corner = nullptr) const;
    int rotatedLeft(int* corner = nullptr) const;

    QPoint mapFromLocal(const QPoint& point) const;
    QPoint mapToLocal(const QPoint& point) const;
    QPoint oppositePoint(const QPoint& point) const;
    QRegion region() const;
    void scale(const QPointF& factors, bool scaleTopLeft);
    void rotate(const ETPhotoFunPosition& pivot, int degrees);

    ETPhotoFunPosition toBuddyCoordinates(ETPhotoFunPage* target) const;
    ETPhotoFunPosition toBuddyCoordinatesOf(const ETPhotoFunPosition& other) const;
    ETPhotoFunPosition toFirstBuddyCoordinates() const;
    QPoint firstBuddyBleedOffset() const;
    static ETPhotoFunPosition boundingPosition(const ETPhotoFunPosition& pos);
    int overlapArea(const ETPhotoFunPosition& other) const;
    int intersects(const ETPhotoFunPosition& other) const;
    int intersects(ETPhotoFunPage* page) const;
    ETPhotoFunPageList touchedPages() const;
    QList<ETPhotoFunPosition> touchedPagePositions() const;
    ETPhotoFunPageList outputPages() const;
    // The pages an area of this position is written for: on a cover sheet
    // (page kind 1) the first page of the spread when the position touches
    // the spread, else the pages it touches.
    ETPhotoFunPageList coveredPages() const;
    ETPhotoFunAreaList areasAt(uint typeMask, uint relationMask) const;
    ETPhotoFunAreaList imageAreasAt() const;
    ETPhotoFunArea* topAreaAt(uint typeMask) const;
    static QPointF centerOfAreas(const ETPhotoFunAreaList& areas);

private:
    // The four turned corners in the order the extreme queries test them:
    // top-left, bottom-left, bottom-right, top-right.
    QList<QPair<QPointF, int>> testedCorners() const;
    QPointF rotatedCorner(const QPoint& corner) const;
    void moveRotatedCorner(const QPointF& target, const QPointF& current);

    ETPhotoFunPage* myPage = nullptr;
    int myRotation = 0;
    QRect myRect;
    int myZPosition = 1;
};
