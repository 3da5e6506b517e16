#pragma once

#include "ETPhotoFunAreaHandle.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

class ETGraphicsItem;
class ETImage;
class ETMementoList;
class ETPhotoFunArea;
class ETPhotoFunImage;
class ETPhotoFunPage;
class ETPhotoFunPosition;

// A list of areas in a meaningful order (a page's stacking order, the editor's
// selection). It does not own its areas, except in deleteAll().
class ETPhotoFunAreaList : public QList<ETPhotoFunArea*>
{
public:
    ETPhotoFunAreaList() = default;
    explicit ETPhotoFunAreaList(ETPhotoFunArea* area);
    ETPhotoFunAreaList(std::initializer_list<ETPhotoFunArea*> areas) : QList<ETPhotoFunArea*>(areas) {}
    ETPhotoFunAreaList(const QList<ETPhotoFunArea*>& areas) : QList<ETPhotoFunArea*>(areas) {}

    void clear() { *this = ETPhotoFunAreaList(); }

    ETPhotoFunAreaList filterByType(uint typeMask) const;
    // Bit 1 selects empty areas, bit 2 filled ones.
    ETPhotoFunAreaList filterByContent(uint which) const;
    ETPhotoFunAreaList filterByPage(ETPhotoFunPage* page) const;
    ETPhotoFunAreaList withoutDuplicates() const;
    bool hasNoContent() const;

    ETPhotoFunAreaList sortedByZPosition() const;
    // Image backgrounds to 0, pictures and plain areas to 1, 2, ..., areas that
    // stay on top to 1000, 1001, ...; other kinds keep their level.
    void normalizeZPositions();
    int maxZPosition() const;
    int maxPositionZ() const;
    void removeDuplicates();

    ETPhotoFunAreaList areasInRect(const QRect& rect, uint typeMask) const;
    ETPhotoFunArea* areaAt(const QPoint& point, uint typeMask) const;
    ETPhotoFunAreaList areasIn(const ETPhotoFunPosition& position, uint typeMask) const;
    ETPhotoFunArea* areaWithRect(const QRect& rect, uint typeMask) const;
    ETPhotoFunArea* areaWithCornerNear(const QPoint& point, QPoint* corner, QPoint* opposite) const;
    ETPhotoFunAreaHandle handleAt(double zoom, const QPoint& point) const;
    QPoint convertTemplatePoint2AreaTemplatePoint(const QPoint& point, ETPhotoFunArea* area) const;

    void clearContents();
    void fitContents();
    void scaleAll(const QPointF& factors, bool scaleTopLeft);
    void removeAndReset(uint typeMask);
    void deleteAll();
    // A new memento of every area, in list order (owned by the caller).
    ETMementoList mementos() const;
    // Empties the list, then appends the area of every area memento and
    // restores it from that memento.
    void restoreFromMementos(const ETMementoList& mementos);
    // The canvas items of the areas, areas without one left out.
    QList<ETGraphicsItem*> graphicsItems() const;
    QRectF boundingRect() const;

    // Picture queries (null entries skipped). A photo frame or photo
    // background shows a picture directly or as the master of its picture.
    bool hasImageWithImage(ETImage* image) const;
    bool hasImageBackgroundWithImage(ETImage* image) const;
    // The first photo frame or photo background showing the picture; null when none.
    ETPhotoFunArea* areaWithImage(ETImage* image) const;
    // Photo frames from the area on (from the start when null; none when it
    // is not in the list), all or only the empty ones.
    int countImages(ETPhotoFunImage* from, bool emptyOnly) const;
    // Empty photo frames among the areas of the kinds.
    int countEmptyImages(uint typeMask) const;
    // Every picture area wants the automatic correction; true when there is none.
    bool allUseABK() const;
};
