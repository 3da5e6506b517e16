/*
 * Paints a clipart area either straight from its decoration or, on screen, through a cached image.
 * Output other than to the screen and very large views draw directly; other screen painting looks
 * up an image by its pixel size and renders it on a miss. updateContent empties the area's
 * entries, so the next paint renders anew.
 */
#include "ETGraphicsItemClipart.h"

#include "ETConfigMemory.h"
#include "ETDecorationClipart.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsImageCache.h"
#include "ETOutputPixels.h"
#include "ETPhotoFunClipart.h"
#include "ETRenderFlags.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

bool clipartAntialiased(int flags)
{
    return ETConfigMemory::instance()->useAntiAliasing() == 1 && !ETRenderFlags::has(flags, ETRenderFlags::LowQuality);
}

QSize rounded(double width, double height)
{
    return QSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

} // namespace

ETGraphicsItemClipart::ETGraphicsItemClipart(ETPhotoFunClipart* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent)
{
}

ETPhotoFunClipart* ETGraphicsItemClipart::clipartArea() const
{
    return dynamic_cast<ETPhotoFunClipart*>(area());
}

void ETGraphicsItemClipart::updateContent()
{
    // The cache key knows only area, kind and pixel size, so a changed clipart of unchanged size
    // would otherwise still find its old picture.
    ETGraphicsImageCache::instance()->removeImagesOf(clipartArea());
    ETGraphicsItemAbstract::updateContent();
}

void ETGraphicsItemClipart::renderClipart(QPainter* painter, const QSize& size, int flags) const
{
    ETPhotoFunClipart* clipart = clipartArea();
    auto* decoration = clipart ? dynamic_cast<ETDecorationClipart*>(clipart->clipart()) : nullptr;
    if (!decoration)
        return;
    // Synchronous output (printing, order files) must not get the loading placeholder.
    const int mode = ETRenderFlags::has(flags, ETRenderFlags::Synchronous) ? 4 : 2;
    // The hints are set here too because the painter may be a fresh one on an image, which does
    // not share the view painter's settings.
    painter->setRenderHint(QPainter::Antialiasing, clipartAntialiased(flags));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, clipartAntialiased(flags));
    // Drawing starts at (0, 0), so a caller painting onto the item first moves the painter to the
    // rectangle's top-left corner.
    decoration->paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), mode);
}

void ETGraphicsItemClipart::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    if (!paintsPictures(flags))
        return;
    painter->save();
    clipToOwnBundle(painter, flags);
    const QRectF r = boundingRect();
    // The level of detail turns item units into device pixels: 400 x 300 at a scale of 0.25 gives
    // 100 x 75. Without an option the scale counts as 1.
    const double detail =
        option ? QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()) : 1.0;
    const QSize pixels = rounded(r.width() * detail, r.height() * detail);
    painter->setRenderHint(QPainter::Antialiasing, clipartAntialiased(flags));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, clipartAntialiased(flags));
    if (!ETRenderFlags::has(flags, ETRenderFlags::Screen)) {
        painter->save();
        painter->translate(r.topLeft());
        renderClipart(painter, rounded(r.width(), r.height()), flags);
        // The size tested is the enlarged one that the cached image would have, so the check comes
        // before such an image is allocated.
        painter->restore();
    } else if (ETOutputPixels::exceeds(painter, rounded(pixels.width() * 1.5, pixels.height() * 1.5))) {
        // Far larger than the view: its vectors straight onto the view,
        // which shows only a part of them.
        painter->save();
        painter->translate(r.topLeft());
        renderClipart(painter, rounded(r.width(), r.height()), flags);
        painter->restore();
    } else if (!pixels.isEmpty()) {
        // Lookup and insertion both use the plain pixel size as key, although the stored image is
        // 1.5 times as large: for 100 x 75 it is 150 x 113.
        QImage cached = ETGraphicsImageCache::instance()->image(clipartArea(), 1, pixels);
        if (cached.isNull()) {
            const QSize larger = rounded(pixels.width() * 1.5, pixels.height() * 1.5);
            cached = QImage(larger, QImage::Format_ARGB32);
            // A new QImage has undefined contents, so the background must be cleared before
            // drawing.
            cached.fill(Qt::transparent);
            QPainter imagePainter(&cached);
            renderClipart(&imagePainter, larger, flags);
            // Painting must be finished before the image is copied into the cache.
            imagePainter.end();
            ETGraphicsImageCache::instance()->insert(clipartArea(), 1, pixels, cached);
        }
        // The target is in item units; the painter's transform brings the larger image down to the
        // pixels on screen.
        painter->drawImage(r, cached, QRectF(cached.rect()));
    }
    painter->restore();
}
