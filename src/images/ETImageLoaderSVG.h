// The SVG loader: renders a drawing onto a transparent 640 x 480 picture,
// stretched to the whole canvas. Saving writes through the toolkit's image
// writer like the raster loader.
#pragma once

#include "ETImageLoader.h"

class ETImageLoaderSVG : public ETImageLoader
{
    Q_OBJECT

public:
    // The object the registry enters at its first use; never destroyed.
    static ETImageLoaderSVG* processWideInstance();
    // "svg".
    static QStringList registeredSuffixes();

    ETImageLoaderSVG();

    QString name() const override;
    using ETImageLoader::save;
    bool save(const QImage& image, const QString& path, int quality, SaveFormat format) override;
    std::unique_ptr<QImage> load(const QString& path, ETMetaData* metaData) override;
};
