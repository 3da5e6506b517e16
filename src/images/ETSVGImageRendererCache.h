// The parsed renderers of the SVG drawings: at most 200, the least recently
// painted dropped first. Keyed by the drawing object, not its file, so two
// drawings of one file have two entries. Missing renderers are parsed by a
// background job (LOAD_NOW: at once) while a placeholder drawing is painted.
//
// Painting comes from the GUI thread and from threads that render pages for
// orders; every use of a cached renderer happens under the cache's recursive
// mutex, and renderer creation is serialised by a mutex of its own. A
// drawing that is destroyed leaves the cache with its renderer and job, and
// a job that finishes after that discards its result instead of reaching
// the gone drawing.
#pragma once

#include "ETImageCacheLoadMode.h"
#include "ETQueuedJobKeeper.h"

#include <QCache>
#include <QHash>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QSvgRenderer>

#include <mutex>

class ETSVGImage;
class ETSVGImageCacheLoadingJob;
class QPainter;

class ETSVGImageRendererCache : public QObject
{
    Q_OBJECT

public:
    // Created on first use (any thread); never destroyed.
    static ETSVGImageRendererCache* instance();

    void renderImage(ETSVGImage* drawing, QPainter* painter, const QRectF& target, int mode,
                     Qt::AspectRatioMode aspect);
    // Height / width of the drawing's default size, parsing it at once when
    // needed; 1.0 for a drawing that cannot be parsed (it has no size).
    double aspectRatio(ETSVGImage* drawing);
    // Takes the renderer: a valid one is cached and the drawing emits
    // loaded; an invalid one is reported and deleted. With job, the renderer
    // is also discarded when that job is no longer the drawing's (the
    // drawing is gone or a newer job replaced it).
    void insertRenderer(ETSVGImage* drawing, QSvgRenderer* renderer, ETSVGImageCacheLoadingJob* job = nullptr);

    // Called by every drawing when it is made and destroyed.
    void addDrawing(ETSVGImage* drawing);
    void removeDrawing(ETSVGImage* drawing);

    bool contains(const ETSVGImage* drawing) const;
    int count() const;
    ETSVGImageCacheLoadingJob* job(const ETSVGImage* drawing) const;

    // The one routine that makes renderers: the file's bytes (or those of
    // its packed clipart form when the file is missing) parsed under a
    // process-wide mutex. The caller owns the renderer, which lives on the
    // GUI thread.
    static QSvgRenderer* createRenderer(const QString& absoluteFilePath);

    static constexpr int MaximumRenderers = 200;

private:
    ETSVGImageRendererCache();

    // "icons/svg_not_ready_2.svg" of the resource folder, made once.
    QSvgRenderer* placeholderRenderer();

    mutable std::recursive_mutex m_mutex;
    QCache<const ETSVGImage*, QSvgRenderer> m_renderers;
    QHash<const ETSVGImage*, ETSVGImageCacheLoadingJob*> m_jobs;
    ETQueuedJobKeeper m_jobKeeper;
    QSvgRenderer* m_placeholder = nullptr;

    // Guards the set of living drawings; taken before m_mutex, never while
    // m_mutex is held.
    std::recursive_mutex m_drawingsMutex;
    QSet<const ETSVGImage*> m_drawings;
};
