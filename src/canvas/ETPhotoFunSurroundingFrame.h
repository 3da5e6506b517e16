#pragma once

#include "ETPhotoFunSurrounding.h"

#include <QImage>
#include <QSize>

// Wall decoration as it will hang: 25 mm around every page, with the
// moulding of the page's frame drawn from its material's texture (mitred
// corners, shading, a dark gap for some materials), or, without a frame, the
// outline of a poster or the preview of a canvas wrap with its hint. It
// answers for every page that reaches it.
class ETPhotoFunSurroundingFrame : public ETPhotoFunSurrounding
{
public:
    explicit ETPhotoFunSurroundingFrame(const ETProductType& productType);

    bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                          int pageIndex) const override;
    QSize size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    QRect pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    void paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;

    // The texture of a material kind: a long straight piece of the
    // moulding's surface, lying horizontally. Read once per kind, also when
    // that fails (the kind then has a null texture for the rest of the run).
    static QImage texture(int kind);
    // The size a texture tile is drawn at, whatever its pixels.
    static QSize textureSize(int kind);

private:
    static void paintWithoutFrame(QPainter* painter, const QRect& page, bool poster);
};
