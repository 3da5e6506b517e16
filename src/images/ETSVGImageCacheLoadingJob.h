// Parses one SVG drawing into a renderer: into the renderer cache, or kept
// for the caller. The drawing's path is taken when the job is made, so the
// job never reads the drawing object while it runs.
#pragma once

#include "ETBackgroundJob.h"

#include <QString>

class ETSVGImage;
class QSvgRenderer;

class ETSVGImageCacheLoadingJob : public ETBackgroundJob
{
    Q_OBJECT

public:
    enum Option { PUT_INTO_CACHE = 1, MAKE_RESULT_AVAILABLE = 2 };

    ETSVGImageCacheLoadingJob(ETSVGImage* drawing, int priority, int options);
    // Deletes a result nobody took.
    ~ETSVGImageCacheLoadingJob() override;

    ETSVGImage* drawing() const { return m_drawing; }
    // With MAKE_RESULT_AVAILABLE, the renderer once the job has run; the
    // caller owns it.
    QSvgRenderer* takeResult();

protected:
    void run() override;

private:
    ETSVGImage* const m_drawing;
    const QString m_absoluteFilePath;
    const int m_options;
    QSvgRenderer* m_result = nullptr;
};
