/*
 * Paints a dial face from three pictures that are read when first needed and shared by all dials.
 * paintEvent works from back to front: black ground, earth, then shade and sun if the dial is
 * enabled, and the frame last. The dial's value is the angle for both the sun and the shade, which
 * keeps them on opposite sides of the earth.
 */
#include "ETSunDial.h"

#include "ETAppearanceConfig.h"
#include "ETMath.h"
#include "ETPlatformIndependent.h"

#include <QColor>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QRectF>

namespace {
// Appearance colour of the frame.
constexpr int ETSunDialFrameRole = 3;

QImage etSunDialScaled(const QImage& picture, double width, double height)
{
    if (picture.isNull())
        return picture;
    // The aspect ratio is kept, so the result may be smaller than the box asked for: 200 x 100
    // into 50 x 50 gives 50 x 25. Later steps therefore use the scaled picture's own size.
    return picture.scaled(qRound(width), qRound(height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

ETSunDial::ETSunDial(QWidget* parent)
    : QDial(parent)
{
}

ETSunDial::~ETSunDial() = default;

QImage ETSunDial::cachedPicture(QImage& slot, const QString& name)
{
    // The slot is the caller's static image, and filling it through the reference is what keeps
    // the picture for later paints. A null slot means not read yet.
    if (slot.isNull() && QImageReader::supportedImageFormats().contains("png")) {
        QImageReader reader(ETPlatformIndependent::instance()->resourcePath(name));
        slot = reader.read();
    }
    return slot;
}

QImage ETSunDial::sunImage()
{
    static QImage sun;
    return cachedPicture(sun, QStringLiteral("icons/shared/sun.png"));
}

QImage ETSunDial::earthImage()
{
    static QImage earth;
    return cachedPicture(earth, QStringLiteral("icons/shared/earth.png"));
}

QImage ETSunDial::earthAtNightImage()
{
    static QImage night;
    return cachedPicture(night, QStringLiteral("icons/shared/earth-at-night.png"));
}

void ETSunDial::paintEvent(QPaintEvent*)
{
    const double w = width();
    const double h = height();
    const QPointF centre(rect().center());
    const double angle = value();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawRect(rect());

    const QImage sun = etSunDialScaled(sunImage(), w * 0.25, h * 0.25);
    // Lets the sun just touch the upper and lower edge: at height 200 with a sun 50 high the
    // radius is 100 - 25 = 75.
    const double radius = h / 2.0 - (sun.height() / 2);
    // Widget coordinates grow downwards, so the unrotated offset (0, radius) lies below the
    // centre.
    const QPointF sunOffset = ETMath::rotate(QPointF(0, radius), angle, QPointF(0, 0));

    const QImage earth = etSunDialScaled(isEnabled() ? earthImage() : earthAtNightImage(), w * 0.3, h * 0.3);
    QRectF earthRect(QPointF(0, 0), QSizeF(earth.size()));
    earthRect.moveCenter(centre);
    painter.drawImage(earthRect.topLeft(), earth);

    if (isEnabled()) {
        // The night side: a shade of the earth's size pushed away from the
        // sun, turned with the angle about the earth's centre.
        QRectF night = earthRect.translated(0, -earth.width() / 2.55);
        // For an earth 51 wide the shade starts 51 / 2.55 = 20 above the centre, opposite the
        // unrotated sun; the same angle then turns both.
        night.moveCenter(ETMath::rotate(night.center(), angle, earthRect.center()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 128));
        painter.drawEllipse(night);

        QRectF sunRect(QPointF(0, 0), QSizeF(sun.size()));
        sunRect.moveCenter(centre + sunOffset);
        painter.drawImage(sunRect.topLeft(), sun);
    }

    QColor frame = ETAppearanceConfig::instance()->color(ETSunDialFrameRole);
    // Without this the shade's brush would fill the frame rectangles and darken the face.
    painter.setBrush(Qt::NoBrush);
    frame.setAlpha(196);
    painter.setPen(frame);
    painter.drawRect(rect());
    frame.setAlpha(160);
    painter.setPen(frame);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
