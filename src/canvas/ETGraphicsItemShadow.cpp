/*
 * Places a photo frame's drop shadow under its image item and paints it. followOwner copies the
 * owner's geometry, and until it has run the rectangle is empty and nothing shows. paint then
 * takes one of two paths: output starts from the decoded photo the owner supplies and fills a
 * rectangle or builds a small mask, while the screen blackens the rendered picture. Finished masks
 * and screen shadows stay in the canvas's image cache under frame, number and size.
 */
#include "ETGraphicsItemShadow.h"

#include "ETConfigMemory.h"
#include "ETDecorationFading.h"
#include "ETEditImageManipulator.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsImageCache.h"
#include "ETOutputPixels.h"
#include "ETGraphicsItemImage.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETRenderFlags.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

ETGraphicsItemShadow::ETGraphicsItemShadow(ETGraphicsItemImage* owner) : QGraphicsItem(owner), myOwner(owner)
{
    setVisible(true);
}

ETGraphicsItemShadow::~ETGraphicsItemShadow()
{
    // Without this call the owner would keep a pointer to a deleted shadow.
    if (myOwner)
        myOwner->forgetShadow();
}

ETPhotoFunArea* ETGraphicsItemShadow::area() const
{
    return myOwner ? myOwner->area() : nullptr;
}

ETPhotoFunImage* ETGraphicsItemShadow::imageArea() const
{
    return dynamic_cast<ETPhotoFunImage*>(area());
}

// Must run again after the owner's transform, size or stacking level changes, since the shadow
// holds copies. A background photo has no frame here, so its shadow is hidden.
void ETGraphicsItemShadow::followOwner(ETGraphicsItemImage* owner)
{
    ETPhotoFunImage* frame = imageArea();
    if (!frame || !owner) {
        hide();
        return;
    }
    const QPointF offset = frame->shadow().offset(10);
    QTransform transform;
    transform.translate(offset.x(), offset.y());
    // The offset applies in the parent's coordinates, after the owner's rotation.
    setTransform(owner->transform() * transform, false);
    setVisible(frame->shadow().enabled() && !frame->isEmpty());
    setZValue(owner->zValue() - 1);
    // The scene has to hear of the change while boundingRect still returns the old rectangle, or
    // its index goes stale.
    prepareGeometryChange();
    myRect = owner->boundingRect();
    update();
}

void ETGraphicsItemShadow::removeFromScene()
{
    removeItemFromScene(this);
}

void ETGraphicsItemShadow::setItemTransform(const QTransform& transform)
{
    setTransform(transform, false);
}

void ETGraphicsItemShadow::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    ETPhotoFunImage* frame = imageArea();
    if (!frame || !myOwner || !ETRenderFlags::has(flags, ETRenderFlags::Content)
        || ETRenderFlags::has(flags, ETRenderFlags::TextOnly))
        return;
    painter->save();
    ETPhotoFunPage* page = frame->position().toFirstBuddyCoordinates().page();
    if (page && page->buddies())
        clipToBundle(this, painter, page->buddies(), !ETRenderFlags::has(flags, ETRenderFlags::WithBleed));
    const QRectF r = boundingRect();
    // Converts item units to device pixels: a 200 x 100 frame at detail 1.5 asks for 300 x 150.
    const double detail =
        option ? QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()) : 1.0;
    // No larger than the output needs: its edge is soft anyway.
    const QSize pixels = ETOutputPixels::bounded(painter, QSize(static_cast<int>(std::lround(r.width() * detail)),
                                                                static_cast<int>(std::lround(r.height() * detail))));
    // The shadow follows the preference alone: its edge is soft anyway.
    painter->setRenderHint(QPainter::Antialiasing, ETConfigMemory::instance()->useAntiAliasing() == 1);
    const double opacity = frame->shadow().intensity() / 255.0;
    QImage shadow;
    if (!ETRenderFlags::has(flags, ETRenderFlags::Screen)) {
        // Output: the same cache entry the frame draws its photo from.
        QRectF sourceRect;
        const QImage source = myOwner->outputSource(pixels, flags, &sourceRect);
        if (source.isNull() || sourceRect.isEmpty()) {
            painter->restore();
            return;
        }
        // With a fading or an alpha channel the outline may differ from the rectangle, so those
        // cases need the mask.
        if (!source.hasAlphaChannel() && !frame->fading()) {
            // An opaque photo casts its shown part's rectangle: no picture needed.
            const QRectF inside = sourceRect.intersected(QRectF(source.rect()));
            // The shown part may reach beyond the photo, and no shadow falls there. With r 400
            // wide from 0, a source part from -50 to 150 and a photo 150 wide, sx is 2 and the
            // fill runs from 100 to 400.
            const double sx = r.width() / sourceRect.width();
            const double sy = r.height() / sourceRect.height();
            const QRectF covered(r.x() + (inside.x() - sourceRect.x()) * sx, r.y() + (inside.y() - sourceRect.y()) * sy,
                                 inside.width() * sx, inside.height() * sy);
            painter->fillRect(covered, QColor(0, 0, 0, ETEditImageManipulator::shadowAlpha(255, opacity)));
            painter->restore();
            return;
        }
        shadow = shadowMask(source, sourceRect, pixels, flags, opacity);
    } else {
        ETGraphicsImageCache* cache = ETGraphicsImageCache::instance();
        // Number 2 holds the finished shadow, number 1 the picture it is made from. The opacity is
        // baked into the shadow but is not part of the key, so a new intensity shows only once the
        // entry is dropped.
        shadow = cache->image(frame, 2, pixels);
        if (shadow.isNull()) {
            QImage picture = cache->image(frame, 1, pixels);
            if (picture.isNull()) {
                picture = myOwner->renderImage(pixels, flags);
                // A null picture is not kept: nothing is drawn and the next paint asks again.
                if (!picture.isNull())
                    cache->insert(frame, 1, pixels, picture);
            }
            shadow = picture.convertToFormat(QImage::Format_ARGB32);
            if (!shadow.isNull()) {
                ETEditImageManipulator::convertAlphamask2ShadowImage(&shadow, opacity);
                cache->insert(frame, 2, pixels, shadow);
            }
        } else {
            shadow = shadow.convertToFormat(QImage::Format_ARGB32);
        }
    }
    if (!shadow.isNull()) {
        // A mask smaller than the target is drawn soft.
        if (shadow.size() != pixels)
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(r, shadow, QRectF(shadow.rect()));
    }
    painter->restore();
}

// Sides are rounded up, so 401 pixels give 101 and a single pixel still gives 1. The caller must
// have checked that the area is a photo frame.
QImage ETGraphicsItemShadow::shadowMask(const QImage& source, const QRectF& sourceRect, const QSize& pixels, int flags,
                                        double opacity) const
{
    // The shadow's own resolution: a quarter of the target's sides is
    // plenty for an edge that is drawn soft; kept per frame and size.
    const QSize size((pixels.width() + 3) / 4, (pixels.height() + 3) / 4);
    ETGraphicsImageCache* cache = ETGraphicsImageCache::instance();
    ETPhotoFunArea* owner = area();
    QImage mask = cache->image(owner, 3, size);
    if (!mask.isNull())
        return mask;
    mask = QImage(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and parts the photo does not cover must stay
    // transparent to cast no shadow.
    mask.fill(Qt::transparent);
    {
        // The block ends the painter before the fading and the conversion change the image.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(mask.rect()), source, sourceRect);
    }
    // The fading comes before the conversion so that the shadow thins out with the photo.
    if (auto* fading = dynamic_cast<ETDecorationFading*>(imageArea()->fading()))
        fading->applyToImage(&mask, ETRenderFlags::has(flags, ETRenderFlags::Synchronous) ? 4 : 3);
    ETEditImageManipulator::convertAlphamask2ShadowImage(&mask, opacity);
    cache->insert(owner, 3, size, mask);
    return mask;
}
