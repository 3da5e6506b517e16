/*
 * Paints a preview by lending the area the widget's parameters, drawing it at its own size into an
 * image, giving the parameters back and scaling the image into the widget. Both setters repaint at
 * once.
 */
#include "ETPaintCalendariumArea.h"

#include "ETCalendariumRenderer.h"
#include "ETPhotoFunCalendarium.h"

#include <QImage>
#include <QPainter>

ETPaintCalendariumArea::ETPaintCalendariumArea(QWidget* parent, ETPhotoFunCalendarium* area)
    : QWidget(parent)
    , myArea(area)
{
    // Without an area the parameters stay at their defaults and only the backdrop is painted.
    if (myArea)
        myParameters = myArea->parameters();
}

ETPaintCalendariumArea::~ETPaintCalendariumArea() = default;

void ETPaintCalendariumArea::setCalendariumParameters(const ETCalendariumParameters& parameters)
{
    myParameters = parameters;
    repaint();
}

void ETPaintCalendariumArea::setBackgroundColor(const QColor& color)
{
    myBackgroundColor = color;
    repaint();
}

void ETPaintCalendariumArea::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (myBackgroundColor.isValid())
        painter.fillRect(rect(), myBackgroundColor);
    if (!myArea)
        return;
    const QSize areaSize = myArea->rect().size();
    if (areaSize.width() <= 0 || areaSize.height() <= 0)
        return;

    // The area draws with the preview's parameters for this one paint.
    const ETCalendariumParameters own = myArea->parameters();
    // This replaces the area's renderer, so renderer() must be asked for afterwards; a pointer
    // fetched earlier would dangle. The change notifications go out too, here and on restoring.
    myArea->setParameters(myParameters, true);

    QImage image(areaSize, QImage::Format_RGB32);
    // Without a backdrop the picture is white (not left undefined).
    image.fill(myBackgroundColor.isValid() ? myBackgroundColor : QColor(Qt::white));
    {
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        // An invalid date: the month of the area's page.
        myArea->renderer()->render(&imagePainter, QRect(0, 0, areaSize.width(), areaSize.height()), 0, QDate());
    }
    myArea->setParameters(own, true);

    // An area of 400 x 200 in a widget of 300 x 300 becomes 300 x 150, placed 75 pixels down.
    const QSize scaled = areaSize.scaled(size(), Qt::KeepAspectRatio);
    const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                       scaled.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}
