// Pictures for the tests of picture areas and photo backgrounds: a picture
// whose record claims a pixel size, and a real picture file of four coloured
// quadrants, so that turned copies show where their corners went.
#pragma once

#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ZelkTest.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <memory>

namespace PictureTestSupport {

// A picture (not registered) of a fixture file whose record claims the size, upright.
inline std::unique_ptr<ETImage> pictureOfSize(const QSize& size, const QString& file = QStringLiteral("dsc_2.jpg"))
{
    auto image = std::make_unique<ETImage>(QFileInfo(ZelkTest::fixture(QStringLiteral("model/pictures/") + file)));
    image->metaData()->value(ETMetaData::Width); // reads the record first
    image->metaData()->setValue(ETMetaData::Width, size.width());
    image->metaData()->setValue(ETMetaData::Height, size.height());
    image->metaData()->setValue(ETMetaData::Orientation, 1);
    return image;
}

// Colours of the quadrants: top-left, top-right, bottom-left, bottom-right.
inline const QList<QColor>& quadrantColours()
{
    static const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    return colours;
}

// Writes a JPEG of the size with the four quadrant colours and answers the
// registry's picture for it.
inline ETImage* quadrantPicture(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(QRect(0, 0, w, h), quadrantColours().at(0));
    painter.fillRect(QRect(w, 0, size.width() - w, h), quadrantColours().at(1));
    painter.fillRect(QRect(0, h, w, size.height() - h), quadrantColours().at(2));
    painter.fillRect(QRect(w, h, size.width() - w, size.height() - h), quadrantColours().at(3));
    painter.end();
    const QString path = ZelkTest::makeTempDir(QStringLiteral("quadrants")) + QStringLiteral("/quadrants.jpg");
    if (!picture.save(path, "JPEG", 95))
        return nullptr;
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

// The colour index (into quadrantColours) nearest to the picture file's
// pixel in the middle of the quadrant (0 top-left ... 3 bottom-right).
inline int colourOfQuadrant(const QString& path, int quadrant)
{
    const QImage picture(path);
    if (picture.isNull())
        return -1;
    const int x = (quadrant % 2 == 0) ? picture.width() / 4 : picture.width() * 3 / 4;
    const int y = (quadrant < 2) ? picture.height() / 4 : picture.height() * 3 / 4;
    const QColor found = picture.pixelColor(x, y);
    int best = -1;
    int bestDistance = INT_MAX;
    for (int i = 0; i < quadrantColours().size(); ++i) {
        const QColor c = quadrantColours().at(i);
        const int distance = std::abs(c.red() - found.red()) + std::abs(c.green() - found.green())
            + std::abs(c.blue() - found.blue());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// The quadrant colours of a picture file, in quadrant order.
inline QList<int> quadrantsOf(const QString& path)
{
    return {colourOfQuadrant(path, 0), colourOfQuadrant(path, 1), colourOfQuadrant(path, 2),
            colourOfQuadrant(path, 3)};
}

} // namespace PictureTestSupport
