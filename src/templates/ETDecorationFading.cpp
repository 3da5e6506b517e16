/*
 * Uses one SVG as a brightness mask for pictures. applyToImage stretches it over a photo, and
 * createImage lays it in proportion over a sample picture for the preview; both then go through
 * fadeByMask, which changes the picture in place. A finished load of the SVG drops the cached
 * preview and is passed on as contentChanged.
 */
#include "ETDecorationFading.h"

#include "ETEditImageManipulator.h"
#include "ETCanvasMaker.h"
#include "ETSVGImage.h"

#include <QColor>
#include <QPainter>

ETDecorationFading::ETDecorationFading(const ETThematicCategorySet& categories, const QFileInfo& svgFile)
    : ETAbstractDecoration(categories)
    , mySvg(std::make_unique<ETSVGImage>(svgFile))
{
    connect(mySvg.get(), &ETSVGImage::loaded, this, &ETDecorationFading::emitContentChanged);
}

ETDecorationFading::~ETDecorationFading() = default;

QString ETDecorationFading::toString() const
{
    return QStringLiteral("fading: %1").arg(mySvg->fileName());
}

QString ETDecorationFading::uniqueName() const
{
    return QStringLiteral("fading_%1").arg(mySvg->fileName());
}

QStringList ETDecorationFading::svgFilePaths() const
{
    return {mySvg->absoluteFilePath()};
}

void ETDecorationFading::paint(QPainter* painter, const QRectF& rect, int level)
{
    drawStretched(mySvg.get(), painter, rect, level);
}

double ETDecorationFading::ratio()
{
    return mySvg->aspectRatio();
}

void ETDecorationFading::emitContentChanged(const ETSVGImage*)
{
    clearImageCache();
    emit contentChanged(this);
}

void ETDecorationFading::applyToImage(QImage* photo, int level)
{
    if (!photo || photo->isNull())
        return;
    QImage mask(photo->size(), QImage::Format_ARGB32);
    // White keeps the photo, so a missing SVG, which draws nothing, leaves it unfaded.
    mask.fill(Qt::white);
    {
        // The inner block ends the painter before the mask's pixels are inverted and read.
        QPainter painter(&mask);
        paint(&painter, QRectF(mask.rect()), level);
    }
    fadeByMask(&mask, photo);
}

void ETDecorationFading::fadeByMask(QImage* mask, QImage* picture)
{
    // The image manipulator keeps what is black in its mask and clears what
    // is white; a fading keeps what is white, so its mask goes in inverted.
    mask->invertPixels(QImage::InvertRgb);
    // InvertRgb leaves the mask's alpha alone and turns a grey of 200 into 55.
    ETEditImageManipulator::combineBlackWhiteAlphaImageWithRGBAImage(mask, picture);
}

QImage ETDecorationFading::createImage(const QSize& size)
{
    QImage mask = drawCentred(mySvg.get(), size, Qt::white);
    QImage result(size, QImage::Format_ARGB32);
    // An empty size gives a null picture, returned before a painter is opened on it.
    if (result.isNull())
        return result;
    result.fill(Qt::white);
    {
        QPainter painter(&result);
        ETCanvasMaker::instance()->drawPlaceholder(&painter, size, false);
    }
    fadeByMask(&mask, &result);
    return result;
}
