/*
 * Hands out parsed SVG drawings for painting and measuring, and parses missing ones either at once
 * or through a background job. renderImage() queues a job and paints the placeholder meanwhile;
 * insertRenderer() accepts a job's result, caches it and then notifies the drawing. The renderers,
 * the job table and the placeholder share m_mutex, while the set of living drawings has a mutex of
 * its own. Where both are held, m_drawingsMutex is locked first.
 */
#include "ETSVGImageRendererCache.h"

#include "ETFileHandler.h"
#include "ETPlatformIndependent.h"
#include "ETSVGGradientRepair.h"
#include "ETSVGImage.h"
#include "ETSVGImageCacheLoadingJob.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>

#include <mutex>

ETSVGImageRendererCache* ETSVGImageRendererCache::instance()
{
    static ETSVGImageRendererCache* const cache = new ETSVGImageRendererCache();
    return cache;
}

ETSVGImageRendererCache::ETSVGImageRendererCache()
    : QObject(nullptr)
    , m_renderers(MaximumRenderers)
{
    // The first call may come from a worker thread, so the object is moved to the application's
    // thread. Without an application object it stays on the thread that made it.
    if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
        moveToThread(app->thread());
}

QSvgRenderer* ETSVGImageRendererCache::createRenderer(const QString& absoluteFilePath)
{
    // This mutex is separate from m_mutex, so a background parse does not hold up the painting of
    // drawings that are already cached.
    static std::recursive_mutex creationMutex;
    std::scoped_lock lock(creationMutex);

    ETFileHandler files;
    const QFileInfo file(absoluteFilePath);
    QByteArray bytes;
    if (file.exists()) {
        bytes = files.readFile(file);
    } else {
        // Cliparts are kept in their packed form once they were loaded.
        const QFileInfo packed = ETFileHandler::scrambledFileInfo(file);
        if (packed.exists())
            bytes = ETFileHandler::unscramble(files.readFile(packed));
    }

    // A renderer is returned even when no bytes were found or parsing failed; it is then not
    // valid, so callers have to test isValid() and not just for null.
    auto* renderer = new QSvgRenderer();
    if (!bytes.isEmpty())
        renderer->load(ETSVGGradientRepair::repaired(bytes));
    // Renderers are used and deleted from several threads; they belong to
    // the GUI thread, like the cache.
    if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
        renderer->moveToThread(app->thread());
    return renderer;
}

QSvgRenderer* ETSVGImageRendererCache::placeholderRenderer()
{
    // renderImage() calls this with m_mutex already held, which works because the mutex is
    // recursive. The placeholder is kept outside m_renderers, so eviction cannot delete it.
    std::scoped_lock lock(m_mutex);
    if (!m_placeholder) {
        m_placeholder = createRenderer(
            ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/svg_not_ready_2.svg")));
    }
    return m_placeholder;
}

void ETSVGImageRendererCache::renderImage(ETSVGImage* drawing, QPainter* painter, const QRectF& target, int mode,
                                          Qt::AspectRatioMode aspect)
{
    std::scoped_lock lock(m_mutex);
    // The lookup also marks the entry as recently used. The pointer is good only while the lock is
    // held, since an insertion on another thread may evict and delete the renderer.
    QSvgRenderer* renderer = m_renderers.object(drawing);
    if (!renderer && mode != LOAD_NOW) {
        ETSVGImageCacheLoadingJob* job = m_jobs.value(drawing);
        // A finished or cancelled job without a cached renderer, for instance after eviction, is
        // replaced. A job in another state is reused, so repeated paints do not pile up jobs for
        // one drawing.
        if (!job || job->state() == ETBackgroundJob::Done || job->state() == ETBackgroundJob::Cancelled) {
            ETSVGImageCacheLoadingJob* old = job;
            job = new ETSVGImageCacheLoadingJob(drawing, 2, ETSVGImageCacheLoadingJob::PUT_INTO_CACHE);
            // Once the table names the new job, a late result of the old one fails the comparison
            // in insertRenderer().
            m_jobs.insert(drawing, job);
            m_jobKeeper.retire(old);
        }
        m_jobKeeper.enqueue(job);
        renderer = placeholderRenderer();
    } else if (!renderer) {
        // The job is executed in place with m_mutex held, so other users of the cache wait for the
        // parse. takeResult() passes ownership to this method, which is why the failure path
        // deletes the renderer.
        ETSVGImageCacheLoadingJob job(drawing, 4, ETSVGImageCacheLoadingJob::MAKE_RESULT_AVAILABLE);
        job.execute();
        renderer = job.takeResult();
        if (!renderer || !renderer->isValid()) {
            // Nothing is painted for a drawing that cannot be parsed.
            delete renderer;
            return;
        }
        // The cache owns the renderer from here on. At cost 1 against a limit of 200 the new entry
        // is not refused, so the pointer can still be painted below.
        m_renderers.insert(drawing, renderer, 1);
    }

    if (!painter || !renderer->isValid())
        return;
    // With KeepAspectRatio, a 200 x 100 drawing in a 100 x 100 target at 0,0 becomes 100 x 50 and
    // is centred with its top at 25.
    QSizeF size = renderer->defaultSize();
    size.scale(target.size(), aspect);
    const QRectF bounds(target.left() + target.width() / 2 - size.width() / 2,
                        target.top() + target.height() / 2 - size.height() / 2, size.width(), size.height());
    renderer->render(painter, bounds);
}

double ETSVGImageRendererCache::aspectRatio(ETSVGImage* drawing)
{
    std::scoped_lock lock(m_mutex);
    QSvgRenderer* renderer = m_renderers.object(drawing);
    if (!renderer) {
        ETSVGImageCacheLoadingJob job(drawing, 4, ETSVGImageCacheLoadingJob::MAKE_RESULT_AVAILABLE);
        job.execute();
        renderer = job.takeResult();
        if (!renderer || !renderer->isValid()) {
            delete renderer;
            return 1.0;
        }
        m_renderers.insert(drawing, renderer, 1);
    }
    // A drawing of 200 x 100 gives 0.5. The empty-size test keeps a zero width out of the
    // division.
    const QSize size = renderer->defaultSize();
    if (size.isEmpty())
        return 1.0;
    return double(size.height()) / double(size.width());
}

void ETSVGImageRendererCache::insertRenderer(ETSVGImage* drawing, QSvgRenderer* renderer,
                                             ETSVGImageCacheLoadingJob* job)
{
    if (!renderer)
        return;
    {
        std::scoped_lock lock(m_mutex);
        // A removed drawing has no entry in m_jobs, so the lookup gives null and the late result
        // is discarded.
        if (job && m_jobs.value(drawing) != job) {
            delete renderer;
            return;
        }
        if (!renderer->isValid()) {
            qWarning().noquote() << QStringLiteral("ETSVGImageRendererCache konnte QSvgRenderer für key ")
                    + (drawing ? drawing->fileName() : QString()) + QStringLiteral(" nicht erzeugen (SVG defekt!)");
            delete renderer;
            return;
        }
        m_renderers.insert(drawing, renderer, 1);
    }

    // Not under the cache mutex; the drawing cannot be destroyed meanwhile.
    std::scoped_lock drawingsLock(m_drawingsMutex);
    if (m_drawings.contains(drawing))
        drawing->changedDataInSVGImageCache();
}

void ETSVGImageRendererCache::addDrawing(ETSVGImage* drawing)
{
    std::scoped_lock drawingsLock(m_drawingsMutex);
    m_drawings.insert(drawing);
}

void ETSVGImageRendererCache::removeDrawing(ETSVGImage* drawing)
{
    // Waiting for this mutex lets a notification running in insertRenderer() finish before the
    // drawing goes; later ones no longer find it in the set.
    std::scoped_lock drawingsLock(m_drawingsMutex);
    m_drawings.remove(drawing);
    std::scoped_lock lock(m_mutex);
    // The keys are bare addresses, so an entry left behind could be mistaken for that of a new
    // drawing made at the same address.
    m_renderers.remove(drawing);
    m_jobKeeper.retire(m_jobs.take(drawing));
}

bool ETSVGImageRendererCache::contains(const ETSVGImage* drawing) const
{
    std::scoped_lock lock(m_mutex);
    return m_renderers.contains(drawing);
}

int ETSVGImageRendererCache::count() const
{
    std::scoped_lock lock(m_mutex);
    return static_cast<int>(m_renderers.count());
}

ETSVGImageCacheLoadingJob* ETSVGImageRendererCache::job(const ETSVGImage* drawing) const
{
    std::scoped_lock lock(m_mutex);
    return m_jobs.value(drawing);
}
