#include "ETGraphicsItemShadow.h"

#include "ETConfigMemory.h"
#include "ETEditImageManipulator.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsImageCache.h"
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
    const double detail =
        option ? QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()) : 1.0;
    const QSize pixels(static_cast<int>(std::lround(r.width() * detail)),
                       static_cast<int>(std::lround(r.height() * detail)));
    // The shadow follows the preference alone: its edge is soft anyway.
    painter->setRenderHint(QPainter::Antialiasing, ETConfigMemory::instance()->useAntiAliasing() == 1);
    const double opacity = frame->shadow().intensity() / 255.0;
    QImage shadow;
    if (!ETRenderFlags::has(flags, ETRenderFlags::Screen)) {
        shadow = myOwner->renderImage(pixels, flags);
        if (!shadow.isNull())
            ETEditImageManipulator::convertAlphamask2ShadowImage(&shadow, opacity);
    } else {
        ETGraphicsImageCache* cache = ETGraphicsImageCache::instance();
        shadow = cache->image(frame, 2, pixels);
        if (shadow.isNull()) {
            QImage picture = cache->image(frame, 1, pixels);
            if (picture.isNull()) {
                picture = myOwner->renderImage(pixels, flags);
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
    if (!shadow.isNull())
        painter->drawImage(r, shadow, QRectF(shadow.rect()));
    painter->restore();
}
