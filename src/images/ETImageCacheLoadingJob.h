// Decodes one picture at the size of a cache class: the smaller classes of
// JPEG files through the thumbnail road (reduced-size decoding or the EXIF
// thumbnail), everything else through the picture loaders and scaled down.
// Then drops the alpha channel (unless kept), turns the picture upright as
// its EXIF orientation says and makes it grey when asked. A whole JPEG
// asked at a few eighths of its size (ETImageCache::withDecodingEighths) is
// decoded at that size directly. The result goes into the cache, or is kept
// for the caller, or both.
//
// The picture object may be deleted while the job waits or runs (the user
// removes it from the list while its thumbnail loads). So the job takes the
// file path when it is made, on the requesting thread, and never reads the
// picture object afterwards; the key only names the cache entry. A picture
// that goes away hands its own metadata record to its unfinished jobs
// (keepMetaData), and the cache then neither stores their result nor emits.
#pragma once

#include "ETBackgroundJob.h"
#include "ETImageCacheKey.h"

#include <QImage>
#include <QString>

#include <memory>

class ETMetaData;

class ETImageCacheLoadingJob : public ETBackgroundJob
{
    Q_OBJECT

public:
    enum Option { PUT_INTO_CACHE = 1, MAKE_RESULT_AVAILABLE = 2 };

    // metaData may be null and is not owned; priority as for every job. Made
    // on the thread that asks for the picture, which keeps it alive meanwhile.
    ETImageCacheLoadingJob(const ETImageCacheKey& key, ETMetaData* metaData, int priority, int options,
                           int effects);
    ~ETImageCacheLoadingJob() override;

    const ETImageCacheKey& key() const { return m_key; }
    int options() const { return m_options; }
    // With MAKE_RESULT_AVAILABLE, the picture once the job has run.
    QImage result() const { return m_result; }

    // The picture's absolute file path when the job was made.
    QString absoluteFilePath() const { return m_absoluteFilePath; }

    // The decoding and processing of the job body; a null picture when the
    // file could not be decoded or the class is unknown. The first form reads
    // the path from the key's picture, so it runs where the picture is alive.
    static QImage decode(const ETImageCacheKey& key, ETMetaData* metaData, int effects);
    static QImage decode(const QString& absoluteFilePath, ETImageCacheSizeDescription sizeClass,
                         ETMetaData* metaData, int effects);

protected:
    void run() override;

private:
    friend class ETImageCache;

    // The cache, under its mutex: the record the job reads now belongs to
    // the job too (its picture went away); freed when the last holder goes.
    void keepMetaData(const std::shared_ptr<ETMetaData>& record) { m_keptMetaData = record; }

    const ETImageCacheKey m_key;
    const QString m_absoluteFilePath;
    ETMetaData* const m_metaData;
    std::shared_ptr<ETMetaData> m_keptMetaData;
    // The cache's number for the life of the picture when the job was made;
    // set by the cache before the job runs.
    quint64 m_life = 0;
    const int m_options;
    const int m_effects;
    QImage m_result;
};
