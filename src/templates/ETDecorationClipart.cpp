/*
 * Wraps one SVG drawing as a decoration. The base class caches the preview that createImage makes,
 * while paint draws straight to the caller's painter without that cache. When the SVG reports that
 * it is loaded, emitContentChanged makes the preview stale and tells the listeners.
 */
#include "ETDecorationClipart.h"

#include "ETSVGImage.h"

#include <QColor>

ETDecorationClipart::ETDecorationClipart(const ETThematicCategorySet& categories, const QFileInfo& svgFile)
    : ETAbstractDecoration(categories)
    , mySvg(std::make_unique<ETSVGImage>(svgFile))
{
    connect(mySvg.get(), &ETSVGImage::loaded, this, &ETDecorationClipart::emitContentChanged);
}

ETDecorationClipart::~ETDecorationClipart() = default;

QString ETDecorationClipart::toString() const
{
    return mySvg->fileName();
}

QString ETDecorationClipart::uniqueName() const
{
    return QStringLiteral("clipart_%1").arg(mySvg->fileName());
}

QStringList ETDecorationClipart::svgFilePaths() const
{
    return {mySvg->absoluteFilePath()};
}

void ETDecorationClipart::paint(QPainter* painter, const QRectF& rect, int level)
{
    drawStretched(mySvg.get(), painter, rect, level);
}

double ETDecorationClipart::ratio()
{
    return mySvg->aspectRatio();
}

void ETDecorationClipart::emitContentChanged(const ETSVGImage*)
{
    // The cache goes first, so that a listener calling image() during the signal gets a new
    // picture.
    clearImageCache();
    emit contentChanged(this);
}

QImage ETDecorationClipart::createImage(const QSize& size)
{
    return drawCentred(mySvg.get(), size, Qt::transparent);
}
