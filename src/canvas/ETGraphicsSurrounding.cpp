/*
 * Shows a page's surrounding as a canvas item that keeps a page pointer and a whole-unit size.
 * updateSurrounding fetches the page's current rule, copies its size and moves the origin to the
 * centre of its rectangle; paint fetches the rule again, shifts back to the top left corner and
 * lets it draw. After a change of the rule or its size, updateSurrounding has to run again, or
 * bounds and position stay old.
 */
#include "ETGraphicsSurrounding.h"

#include "ETPhotoFunPage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSurrounding.h"
#include "ETPhotoFunSurroundingGift.h"
#include "ETProductVariantIdentifiers.h"
#include "ETProductVariantListModel.h"
#include "ETRenderFlags.h"

#include <QPainter>

ETGraphicsSurrounding::ETGraphicsSurrounding(ETPhotoFunPage* page, QGraphicsItem* parent)
    : QGraphicsItem(parent), myPage(page)
{
}

QSize ETGraphicsSurrounding::size() const
{
    return QSize(myWidth, myHeight);
}

QRectF ETGraphicsSurrounding::boundingRect() const
{
    const QSize s = size();
    // Whole-number halves match the shift in paint: a width of 101 starts at -50 in both.
    return QRectF(-(s.width() / 2), -(s.height() / 2), s.width(), s.height());
}

void ETGraphicsSurrounding::updateSurrounding()
{
    // Has to come before the size changes, so that the scene can still clear the area of the old
    // bounds.
    prepareGeometryChange();
    const ETPhotoFunSurrounding* surrounding = myPage ? myPage->decorationRule() : nullptr;
    if (!surrounding) {
        hide();
        return;
    }
    show();
    const QRectF r = surrounding->boundingRect(myPage);
    const QSize s = r.size().toSize();
    myWidth = s.width();
    myHeight = s.height();
    // A rectangle 100 wide at x 10 puts the origin at 60; the bounds start 50 left of that, at 10
    // again.
    setPos(r.x() + r.width() * 0.5, r.y() + r.height() * 0.5);
    update(boundingRect());
}

void ETGraphicsSurrounding::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Order page images and text output have no surroundings.
    const int flags = ETRenderFlags::of(painter);
    if ((flags & ETRenderFlags::NoSurroundings) || (flags & ETRenderFlags::TextOnly))
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->save();
    // A page that lost its surrounding before the next update draws nothing.
    if (const ETPhotoFunSurrounding* surrounding = myPage ? myPage->decorationRule() : nullptr) {
        painter->translate(-myWidth / 2, -myHeight / 2);
        // Gifts are tested for first because their drawing also takes the variant's colour.
        if (const auto* gift = dynamic_cast<const ETPhotoFunSurroundingGift*>(surrounding))
            gift->paintInVariantColour(painter, myPage, variantColour());
        else
            surrounding->paint(painter, myPage);
    }
    painter->restore();
}

QColor ETGraphicsSurrounding::variantColour() const
{
    // The colour of the variant the page's gift document has chosen.
    const ETPhotoFunPageListModel* pages = myPage ? myPage->model() : nullptr;
    const ETPhotoFunModel* document = pages ? pages->model() : nullptr;
    if (!document || document->productVariant().isEmpty())
        return QColor();
    const QMap<QString, QString> names = ETProductVariantIdentifiers::instance()->variantsOf(document->productType());
    // An identifier missing from the map gives an empty name here.
    return ETProductVariantListModel::colourOf(names.value(document->productVariant()));
}
