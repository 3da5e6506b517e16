#pragma once

#include "ETGraphicsItemAbstract.h"

class ETPhotoFunClipart;
class QPainter;

// Canvas item of a clipart area: shows the area's clipart decoration scaled
// into its rectangle. On screen the vector drawing is cached as a bitmap of
// 1.5 times the device pixel size so that small zoom steps reuse it (unless
// that bitmap would be larger than the view needs); any other output draws
// the vectors at item size.
class ETGraphicsItemClipart : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemClipart(ETPhotoFunClipart* area, QGraphicsItem* parent = nullptr);

    ETPhotoFunClipart* clipartArea() const;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Drops the cached bitmaps, then the base's refresh.
    void updateContent() override;
    // Draws the decoration into (0, 0, size) with the render flags' loading mode.
    void renderClipart(QPainter* painter, const QSize& size, int flags) const;
};
