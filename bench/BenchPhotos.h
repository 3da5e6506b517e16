// The benchmarks' generated photos: 12-megapixel pictures with the
// gradients, shapes and noise of a camera picture, the same for an index on
// every run.
#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

// A photo-like picture: gradients, shapes and noise, so that the JPEG has
// realistic entropy.
inline QImage benchPhoto(int index)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor::fromHsv((index * 37) % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv((index * 37 + 150) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(static_cast<quint32>(index + 1));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 300; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), random.bounded(256), 140));
        painter.drawEllipse(random.bounded(4000), random.bounded(3000), 50 + random.bounded(600),
                            50 + random.bounded(600));
    }
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = random.bounded(-12, 13);
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    return image;
}
