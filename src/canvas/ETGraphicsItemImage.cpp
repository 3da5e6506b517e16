#include "ETGraphicsItemImage.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsImageCache.h"
#include "ETImage.h"
#include "ETImageCacheLoadMode.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETRenderFlags.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

ETGraphicsItemImage::ETGraphicsItemImage(ETPhotoFunImageAbstract* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent), myImageArea(area)
{
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
}

void ETGraphicsItemImage::attachToParent(QGraphicsItem* parent)
{
    setParentItem(parent);
}

void ETGraphicsItemImage::updateContent()
{
    ETGraphicsImageCache::instance()->removeImagesOf(myImageArea);
    ETGraphicsItemAbstract::updateContent();
}

void ETGraphicsItemImage::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    if (!ETRenderFlags::has(flags, ETRenderFlags::Content) || ETRenderFlags::has(flags, ETRenderFlags::TextOnly))
        return;
    painter->save();
    if (ETFotoBookPageBundle* spread = bundle())
        clipToBundle(this, painter, spread, !ETRenderFlags::has(flags, ETRenderFlags::WithBleed));
    const QRectF r = boundingRect();
    const double detail =
        option ? QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()) : 1.0;
    const QSize pixels(static_cast<int>(std::lround(r.width() * detail)),
                       static_cast<int>(std::lround(r.height() * detail)));
    QImage picture;
    if (ETRenderFlags::has(flags, ETRenderFlags::Screen)) {
        picture = ETGraphicsImageCache::instance()->image(myImageArea, 1, pixels);
        if (picture.isNull()) {
            picture = renderImage(pixels, flags);
            if (!picture.isNull())
                ETGraphicsImageCache::instance()->insert(myImageArea, 1, pixels, picture);
        }
    } else {
        picture = renderImage(pixels, flags);
    }
    if (!picture.isNull())
        painter->drawImage(r, picture, QRectF(picture.rect()));
    painter->restore();
}

QImage ETGraphicsItemImage::renderImage(const QSize& size, int flags) const
{
    if (!myImageArea || size.width() <= 0 || size.height() <= 0)
        return QImage();
    ETImage* photo = myImageArea->image();
    if (!photo && !ETRenderFlags::has(flags, ETRenderFlags::EmptyPlaceholders))
        return QImage();
    if (!photo) {
        QImage result(size, QImage::Format_ARGB32);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        drawPlaceholder(&painter, size);
        return result;
    }
    const int mode = ETRenderFlags::has(flags, ETRenderFlags::Synchronous) ? LOAD_NOW_UNCACHED : BACKGROUND_HIGH;
    const int variant = ETRenderFlags::has(flags, ETRenderFlags::ImageVariant4) ? 4 : myImageArea->flags();
    ETImageCacheSizeDescription sizeClass = ETImageCacheSizeMidres;
    if (ETRenderFlags::has(flags, ETRenderFlags::Thumbnails))
        sizeClass = ETImageCacheSizeThumbnail;
    else if (ETRenderFlags::has(flags, ETRenderFlags::FullResolution))
        sizeClass = ETImageCacheSizeFull;
    const QSize pixelSize = myImageArea->imageSize();
    const QRectF visible = myImageArea->visibleImageRect();
    const int maxP = std::max(pixelSize.width(), pixelSize.height());
    const int maxV = static_cast<int>(std::max(visible.width(), visible.height()));
    const int maxS = std::max(size.width(), size.height());
    if (sizeClass == ETImageCacheSizeMidres && maxP > 0 && 500.0 / maxP * maxV < maxS * 1.5)
        sizeClass = ETImageCacheSizeHires;
    const QImage source = photo->cachedImage(sizeClass, mode, variant, nullptr);
    if (source.isNull() || pixelSize.width() <= 0)
        return QImage();
    const double k = double(source.width()) / pixelSize.width();
    const QRectF sourceRect(visible.x() * k, visible.y() * k, visible.width() * k, visible.height() * k);
    return source.copy(sourceRect.toRect()).convertToFormat(QImage::Format_ARGB32);
}

void ETGraphicsItemImage::drawPlaceholder(QPainter* painter, const QSize& size)
{
    const QRect r(QPoint(0, 0), size);
    const int w = std::max(1, r.width() / 40);
    const int horizon = static_cast<int>(1.5 * r.center().y());
    painter->save();
    painter->setPen(Qt::NoPen);
    QLinearGradient sky(0, r.top(), 0, horizon);
    sky.setColorAt(0, QColor(122, 113, 153, 140));
    sky.setColorAt(1, QColor(209, 194, 235, 140));
    painter->fillRect(QRect(r.x(), r.y(), r.width(), horizon), sky);
    QLinearGradient ground(0, horizon, 0, r.bottom());
    ground.setColorAt(0, QColor(139, 125, 158, 140));
    ground.setColorAt(1, QColor(215, 166, 110, 140));
    painter->fillRect(QRect(r.x(), r.y() + horizon, r.width(), r.height() - horizon), ground);
    QLinearGradient frame(r.topLeft(), r.bottomRight());
    frame.setColorAt(0, QColor(255, 255, 255, 200));
    frame.setColorAt(1, QColor(30, 30, 30, 150));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QBrush(frame), w));
    painter->drawRect(r.adjusted(w / 2, w / 2, -(w / 2), -(w / 2)));
    painter->restore();
}

void ETGraphicsItemImage::drawEmptyImage(QPainter* painter, const QRect& rect, int flags)
{
    Q_UNUSED(flags);
    painter->save();
    painter->translate(rect.topLeft());
    drawPlaceholder(painter, rect.size());
    painter->restore();
}
