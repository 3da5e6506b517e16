#pragma once

#include "ETPhotoFunSurrounding.h"

// A photo book's page: 10 mm above and below the page and on its outer side
// (a spine page only above and below), with the page-block edge on the outer
// side, the binding shadow on the page's binding half and, on a back cover
// with a barcode, the theme's logo and the barcode dummy.
class ETPhotoFunSurroundingBook : public ETPhotoFunSurrounding
{
public:
    ETPhotoFunSurroundingBook(const ETProductType& productType, int pageTypes, int alignments, int pageIndex);

    int surroundingType() const override;
    bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                          int pageIndex) const override;
    QSize size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    QRect pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    void paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;

protected:
    // The book's drawing; a photo-paper book draws a fold line instead of
    // the binding shadow.
    void paintBook(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                   bool photoPaper) const;

private:
    static void paintThemeLogo(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                               const QPoint& centre);
};
