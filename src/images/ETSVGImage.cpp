/*
 * Forwards painting and the aspect ratio to the shared renderer cache, where the drawing is
 * registered by pointer for as long as it lives.
 */
#include "ETSVGImage.h"

#include "ETSVGImageRendererCache.h"

ETSVGImage::ETSVGImage(const QFileInfo& file, QObject* parent)
    : QObject(parent)
    , m_file(file)
    , m_absoluteFilePath(file.absoluteFilePath())
    , m_fileName(file.fileName())
{
    // Without caching, queries on m_file ask the file system afresh.
    m_file.setCaching(false);
    ETSVGImageRendererCache::instance()->addDrawing(this);
}

ETSVGImage::~ETSVGImage()
{
    ETSVGImageRendererCache::instance()->removeDrawing(this);
}

void ETSVGImage::render(QPainter* painter, const QRectF& target, int mode, Qt::AspectRatioMode aspect)
{
    ETSVGImageRendererCache::instance()->renderImage(this, painter, target, mode, aspect);
}

double ETSVGImage::aspectRatio()
{
    double ratio = m_aspectRatio.load();
    // 0.0 stands for "not asked yet", so a ratio of 0 from the cache is asked for again on the
    // next call.
    if (ratio == 0.0) {
        ratio = ETSVGImageRendererCache::instance()->aspectRatio(this);
        m_aspectRatio.store(ratio);
    }
    return ratio;
}

void ETSVGImage::changedDataInSVGImageCache()
{
    emit loaded(this);
}
