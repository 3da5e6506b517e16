/*
 * Renders SVG files to pixels with Qt's SVG renderer, keeping a load's whole state in local
 * objects, and passes saves on to the raster loader's writer.
 */
#include "ETImageLoaderSVG.h"

#include "ETImageLoaderQt.h"

#include <QPainter>
#include <QSvgRenderer>

ETImageLoaderSVG* ETImageLoaderSVG::processWideInstance()
{
    static ETImageLoaderSVG* const loader = new ETImageLoaderSVG();
    return loader;
}

QStringList ETImageLoaderSVG::registeredSuffixes()
{
    return {QStringLiteral("svg")};
}

ETImageLoaderSVG::ETImageLoaderSVG()
    : ETImageLoader(106)
{
}

QString ETImageLoaderSVG::name() const
{
    return QStringLiteral("ETImageLoaderSVG");
}

bool ETImageLoaderSVG::save(const QImage& image, const QString& path, int quality, SaveFormat format)
{
    return ETImageLoaderQt::writeImage(image, path, quality, format);
}

std::unique_ptr<QImage> ETImageLoaderSVG::load(const QString& path, ETMetaData* metaData)
{
    Q_UNUSED(metaData);
    QSvgRenderer renderer(path);
    // An unreadable or malformed file ends here with null, before a canvas is allocated.
    if (!renderer.isValid())
        return nullptr;
    auto image = std::make_unique<QImage>(640, 480, QImage::Format_ARGB32);
    // A new QImage's pixels are uninitialised; without the fill, garbage would show wherever the
    // drawing paints nothing.
    image->fill(Qt::transparent);
    QPainter painter(image.get());
    renderer.render(&painter);
    painter.end();
    return image;
}
