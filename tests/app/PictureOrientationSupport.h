// Comparing what the main window shows of a picture with the picture as it
// is to be seen: samples in the middle of the four quadrants of a rectangle
// (away from the edges that scaling and JPEG blur), and the picture drawn
// into a list icon the way the picture list frames it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace PictureOrientation {

// Whether two colours differ by at most the tolerance in every channel.
inline bool near(QRgb a, QRgb b, int tolerance = 60)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The differences between the shown part of a picture and the expected
// picture at 4 x 4 sample points (the middles of the sixteenths); empty
// when they agree.
inline QStringList differences(const QImage& shown, const QRect& part, const QImage& expected)
{
    QStringList found;
    if (shown.isNull() || part.isEmpty() || expected.isNull())
        return {QStringLiteral("nothing to compare")};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const double fx = (2 * i + 1) / 8.0;
            const double fy = (2 * j + 1) / 8.0;
            const QPoint at(part.left() + int(fx * part.width()), part.top() + int(fy * part.height()));
            const QPoint want(int(fx * expected.width()), int(fy * expected.height()));
            if (!shown.rect().contains(at)) {
                found << QStringLiteral("(%1,%2) outside").arg(at.x()).arg(at.y());
                continue;
            }
            const QRgb a = shown.pixel(at);
            const QRgb b = expected.pixel(want);
            if (!near(a, b))
                found << QStringLiteral("(%1/8,%2/8) %3 instead of %4")
                             .arg(2 * i + 1)
                             .arg(2 * j + 1)
                             .arg(QColor(a).name(), QColor(b).name());
        }
    return found;
}

// The picture as the picture list frames it: scaled into a white square of
// the icon's side, in the middle.
inline QImage inIcon(const QImage& picture, int side)
{
    QImage icon(side, side, QImage::Format_RGB32);
    icon.fill(Qt::white);
    const QImage scaled = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&icon);
    painter.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    return icon;
}

} // namespace PictureOrientation
