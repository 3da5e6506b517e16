// Set-up of the surrounding tests: a resource folder with small products of
// every surrounding kind (tests/fixtures/canvas/surroundings), page
// properties that tests choose freely, and pictures of a surrounding painted
// at one pixel per unit, with helpers that find where a colour shows.
#pragma once

#include "ETPhotoFunPagePropertiesAbstract.h"
#include "ETPhotoFunSurrounding.h"
#include "ETPhotoFunSurroundingFactory.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETTemplateFrame.h"
#include "ETTheme.h"
#include "ZelkTest.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace SurroundingTestSupport {

// Copies the fixture resources into a new resource folder, installs the
// surrounding factory (before any product configuration is read) and
// answers the folder (empty on failure).
inline QString useResources()
{
    ETSurroundingMaker::install(ETPhotoFunSurroundingFactory::instance());
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("canvas/surroundings")), resources)
        || !ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))))
        return QString();
    return resources;
}

// Page properties as a test sets them.
class Properties : public ETPhotoFunPagePropertiesAbstract
{
public:
    Properties(const ETProductType& productType, int type, int alignment, ETTemplateFrame* frame = nullptr)
        : myProductType(productType), myType(type), myAlignment(alignment), myFrame(frame)
    {
    }

    ETPhotoFunPageType type() const override { return static_cast<ETPhotoFunPageType>(myType); }
    ETPhotoFunPageAlignment alignment() const override { return static_cast<ETPhotoFunPageAlignment>(myAlignment); }
    ETProductType productType() const override { return myProductType; }
    ETTemplateFrame* frame() const override { return myFrame; }
    unsigned int allowedAreaTypes() const override { return 511; }
    ETTheme theme() const override { return myTheme; }
    void setTheme(const ETTheme& theme) { myTheme = theme; }

private:
    ETProductType myProductType;
    int myType;
    int myAlignment;
    ETTemplateFrame* myFrame;
    ETTheme myTheme;
};

// The surrounding painted on white at one pixel per unit, without
// antialiasing so that every edge falls on whole pixels.
inline QImage painted(const ETPhotoFunSurrounding& surrounding, const ETPhotoFunPagePropertiesAbstract& properties,
                      int pageCount = -1)
{
    QSize size = surrounding.size(&properties, pageCount);
    if (size.isEmpty())
        size = QSize(10, 10);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    surrounding.paint(&painter, &properties, pageCount);
    painter.end();
    return image;
}

inline bool isColour(QRgb pixel, const QColor& colour, int tolerance = 8)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
        && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

inline bool isColourAt(const QImage& image, int x, int y, const QColor& colour, int tolerance = 8)
{
    return image.rect().contains(x, y) && isColour(image.pixel(x, y), colour, tolerance);
}

// The smallest rectangle holding every pixel of the colour; null when none.
inline QRect extentOf(const QImage& image, const QColor& colour, int tolerance = 8)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isColour(line[x], colour, tolerance))
                extent = extent.united(QRect(x, y, 1, 1));
        }
    }
    return extent;
}

// Runs of the colour along one row: how many separate pieces show.
inline int runsInRow(const QImage& image, int y, const QColor& colour)
{
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool here = isColour(image.pixel(x, y), colour);
        if (here && !inside)
            ++runs;
        inside = here;
    }
    return runs;
}

// Runs of the colour down one column.
inline int runsInColumn(const QImage& image, int x, const QColor& colour)
{
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool here = isColour(image.pixel(x, y), colour);
        if (here && !inside)
            ++runs;
        inside = here;
    }
    return runs;
}

inline bool isWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// Whether a pixel is clearly darker than white (a line passes there).
inline bool isDarkAt(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 160;
}

} // namespace SurroundingTestSupport
