/*
 * Shows a shadow setting by moving, tinting and hiding one black rectangle that lies behind a
 * fixed picture in a scene of its own. The setters change the held setting and then call
 * updateShadow, which derives the rectangle's place, opacity and visibility from it. The picture
 * is read once, during construction, and is not replaced later.
 */
#include "ETShadowPreview.h"

#include "ETImage.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QResizeEvent>

#include <cmath>

namespace {
// The picture's extent in scene units (tenths of a millimetre).
constexpr int ETShadowPreviewPictureWidth = 600;
constexpr int ETShadowPreviewPictureHeight = 400;
} // namespace

ETShadowPreview::ETShadowPreview(QWidget* parent, ETImage* image)
    : QGraphicsView(parent)
    , m_viewRect(-550, -440, 1100, 880)
    , m_shadow(1, 50, 135, 96)
{
    m_scene = new QGraphicsScene(this);
    m_scene->setBackgroundBrush(QBrush(Qt::white));

    m_marker = m_scene->addEllipse(QRectF(-30, -20, 60, 40), QPen(), QBrush(Qt::red));
    m_marker->setZValue(0);

    const QImage picture = pictureOf(image);
    m_picture = m_scene->addPixmap(QPixmap::fromImage(picture));
    // Centres the pixmap on the origin: 600 x 400 gives an offset of (-300, -200), the same extent
    // as the shadow's rectangle, so at distance 0 the picture covers the shadow exactly.
    m_picture->setOffset(-picture.width() / 2.0, -picture.height() / 2.0);
    m_picture->setZValue(2);

    m_shadowItem = m_scene->addRect(
        QRectF(-ETShadowPreviewPictureWidth / 2, -ETShadowPreviewPictureHeight / 2, ETShadowPreviewPictureWidth,
               ETShadowPreviewPictureHeight),
        QPen(Qt::NoPen), QBrush(Qt::black));
    // One below the picture and one above the marker, so the stacking is marker 0, shadow 1,
    // picture 2.
    m_shadowItem->setZValue(m_picture->zValue() - 1);

    setScene(m_scene);
    setSceneRect(m_viewRect);
    // Needed here because setShadowConfig returns early for a setting equal to the initial one,
    // which would then never be drawn.
    updateShadow();
}

ETShadowPreview::~ETShadowPreview() = default;

QImage ETShadowPreview::pictureOf(ETImage* image)
{
    const QSize size(ETShadowPreviewPictureWidth, ETShadowPreviewPictureHeight);
    if (image) {
        // The picture is stretched to the preview's extent whatever its
        // aspect ratio; the reader decodes it at that size directly.
        QImageReader reader(image->absoluteFilePath());
        reader.setScaledSize(size);
        const QImage read = reader.read();
        // A failed read falls through to the plain surface, so the result is a 600 x 400 image in
        // either case.
        if (!read.isNull())
            return read.size() == size ? read : read.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // Without a picture: a plain light surface, so that only the shadow
    // band along two of its sides shows.
    QImage plain(size, QImage::Format_ARGB32);
    plain.fill(QColor(0xe4, 0xea, 0xf1));
    QPainter painter(&plain);
    painter.setPen(QColor(0xb4, 0xbe, 0xca));
    // The one-pixel outline extends past the rectangle's width and height; without the -1 its
    // right and bottom edges would fall outside the image.
    painter.drawRect(plain.rect().adjusted(0, 0, -1, -1));
    return plain;
}

QSize ETShadowPreview::sizeHint() const
{
    return QSize(150, 100);
}

void ETShadowPreview::setShadowConfig(const ETShadowConfig& shadow)
{
    if (shadow == m_shadow)
        return;
    m_shadow = shadow;
    updateShadow();
}

void ETShadowPreview::setDistance(int distance)
{
    m_shadow.setDistance(distance);
    updateShadow();
}

void ETShadowPreview::setDistanceInMM(int millimetres)
{
    setDistance(millimetres * 10);
}

void ETShadowPreview::setAngle(int angle)
{
    m_shadow.setAngle(angle);
    updateShadow();
}

void ETShadowPreview::setIntensity(int intensity)
{
    m_shadow.setIntensity(intensity);
    updateShadow();
}

void ETShadowPreview::setIntensityInPercent(int percent)
{
    setIntensity(static_cast<int>(std::ceil(percent * 2.55)));
}

void ETShadowPreview::setShadowEnabled(bool enabled)
{
    m_shadow.setEnabled(enabled ? 1 : 0);
    updateShadow();
}

void ETShadowPreview::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    fitInView(m_viewRect, Qt::KeepAspectRatio);
}

void ETShadowPreview::updateShadow()
{
    // Distance 50 at 135 degrees gives about (35.4, 35.4), to the right and down.
    m_shadowItem->setPos(m_shadow.offset(10));
    QColor shadowColor(Qt::black);
    // The limit applies to the drawing only: an intensity of 300 is drawn as 255, but
    // shadowConfig() still returns 300.
    shadowColor.setAlpha(qBound(0, m_shadow.intensity(), 255));
    m_shadowItem->setBrush(QBrush(shadowColor));
    m_shadowItem->setVisible(m_shadow.enabled() != 0);
    fitInView(m_viewRect, Qt::KeepAspectRatio);
}
