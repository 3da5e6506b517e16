// Decodes one picture at the size of a cache class: the smaller classes of
// JPEG files through the thumbnail road (reduced-size decoding or the EXIF
// thumbnail), everything else through the picture loaders and scaled down.
// Then drops the alpha channel (unless kept), turns the picture upright as
// its EXIF orientation says and makes it grey when asked. A whole JPEG
// asked at a few eighths of its size (ETImageCache::withDecodingEighths) is
// decoded at that size directly. The result goes into the cache, or is kept
// for the caller, or both.
#pragma once

#include "ETBackgroundJob.h"
#include "ETImageCacheKey.h"

#include <QImage>

class ETMetaData;

class ETImageCacheLoadingJob : public ETBackgroundJob
{
    Q_OBJECT

public:
    enum Option { PUT_INTO_CACHE = 1, MAKE_RESULT_AVAILABLE = 2 };

    // metaData may be null and is not owned; priority as for every job.
    ETImageCacheLoadingJob(const ETImageCacheKey& key, ETMetaData* metaData, int priority, int options,
                           int effects);
    ~ETImageCacheLoadingJob() override;

    const ETImageCacheKey& key() const { return m_key; }
    int options() const { return m_options; }
    // With MAKE_RESULT_AVAILABLE, the picture once the job has run.
    QImage result() const { return m_result; }

    // The decoding and processing of the job body; a null picture when the
    // file could not be decoded or the class is unknown.
    static QImage decode(const ETImageCacheKey& key, ETMetaData* metaData, int effects);

protected:
    void run() override;

private:
    const ETImageCacheKey m_key;
    ETMetaData* const m_metaData;
    const int m_options;
    const int m_effects;
    QImage m_result;
};
