/*
 * Parses one SVG file in run() and, depending on the options, gives the renderer to the cache or
 * keeps it until takeResult() fetches it.
 */
#include "ETSVGImageCacheLoadingJob.h"

#include "ETSVGImage.h"
#include "ETSVGImageRendererCache.h"

#include <QDebug>
#include <QSvgRenderer>

// The path is copied here, so run() passes on the drawing's pointer without reading the drawing
// itself. A null drawing gives an empty path.
ETSVGImageCacheLoadingJob::ETSVGImageCacheLoadingJob(ETSVGImage* drawing, int priority, int options)
    : ETBackgroundJob(priority)
    , m_drawing(drawing)
    , m_absoluteFilePath(drawing ? drawing->absoluteFilePath() : QString())
    , m_options(options)
{
}

ETSVGImageCacheLoadingJob::~ETSVGImageCacheLoadingJob()
{
    // Deletes a result nobody took; after takeResult() the pointer is null and this does nothing.
    delete m_result;
}

// Ownership of the renderer passes to the caller, and a second call returns null.
QSvgRenderer* ETSVGImageCacheLoadingJob::takeResult()
{
    QSvgRenderer* result = m_result;
    m_result = nullptr;
    return result;
}

void ETSVGImageCacheLoadingJob::run()
{
    QSvgRenderer* renderer = ETSVGImageRendererCache::createRenderer(m_absoluteFilePath);
    // An invalid renderer is only logged and still goes the same way as a valid one.
    if (!renderer->isValid())
        qWarning().noquote() << QStringLiteral("ETSVGImageCacheLoadingJob::doStuff(). result is not valid. myCacheKey=%1")
                                    .arg(m_absoluteFilePath);

    if (m_options == PUT_INTO_CACHE) {
        ETSVGImageRendererCache::instance()->insertRenderer(m_drawing, renderer, this);
    } else if (m_options == MAKE_RESULT_AVAILABLE) {
        // Frees the result of an earlier run that was not taken.
        delete m_result;
        m_result = renderer;
    } else {
        qWarning().noquote() << QStringLiteral("ETSVGImageCacheLoadingJob::doStuff(). myOptions is not PUT_INTO_CACHE "
                                               "or MAKE_RESULT_AVAILABLE but =%1. myCacheKey=%2")
                                    .arg(m_options)
                                    .arg(m_absoluteFilePath);
        delete renderer;
    }
}
