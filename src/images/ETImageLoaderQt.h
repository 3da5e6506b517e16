// The raster loader: decodes and writes bitmap files through the toolkit's
// image reader and writer. One object serves every thread.
#pragma once

#include "ETImageLoader.h"

class ETImageLoaderQt : public ETImageLoader
{
    Q_OBJECT

public:
    // The object the registry enters at its first use; never destroyed.
    static ETImageLoaderQt* processWideInstance();
    // "bmp", "xpm", "jpg", "jpeg", "png", "xbm", "mng", "pbm", "pgm", "ppm".
    static QStringList registeredSuffixes();

    ETImageLoaderQt();

    QString name() const override;
    using ETImageLoader::save;
    // Writes through a temporary file that replaces the target only when
    // the whole picture was written.
    bool save(const QImage& image, const QString& path, int quality, SaveFormat format) override;
    std::unique_ptr<QImage> load(const QString& path, ETMetaData* metaData) override;

    // The shared writer of both loaders.
    static bool writeImage(const QImage& image, const QString& path, int quality, SaveFormat format);
};
