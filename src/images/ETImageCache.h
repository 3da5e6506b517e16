// The one place where decoded pictures are held, in four size classes
// (thumbnail, midres, hires, full), each a least-recently-used cache with a
// quarter of the memory budget, costs counted in kilobytes. A request is
// answered from memory when it can be; otherwise a background job decodes
// the picture at the class's size while the caller gets a smaller cached
// class or a placeholder, and the picture emits imageDataChanged when the
// class arrives. The immediate load modes decode in the calling thread.
// Output asks the full class at the scale its target needs: JPEG files are
// then decoded whole at a few eighths of their size (each scale an entry of
// its own), which is cheaper than decoding them whole and scaling after.
//
// Keys name pictures by the address of their object, so a picture object
// that is deleted tells the cache (forgetImage): its entries go, its waiting
// jobs leave the queue and its running jobs are no longer listed; what they
// decode is dropped and no signal goes out, and a new picture made at the
// same address starts afresh. Every picture the cache knows has a life
// number, which each job takes along; a result is stored only while its
// picture still has that life.
//
// Several pictures asked at once (getImages: a page about to be rendered)
// are decoded side by side: the calling thread and background workers, one
// per further processor the process may use, take the missing pictures one
// by one, largest first, so that the whole takes about as long as the
// largest decode. The caller works along and so never waits on busy workers.
//
// Small square samples of a picture's medium class (what the automatic
// layout rates and colours pages by) are kept with the picture until its
// pixels change or it goes, so that asking again reads no pixels.
//
// Requests come from any thread. One recursive mutex guards the classes,
// the job table, the samples and the life numbers; it is taken before a job's mutex and
// the job manager's. Signals are emitted without it held: on the picture's
// own thread directly, from any other thread posted to the picture's thread
// under the mutex (the picture cannot be deleted meanwhile: its destructor
// takes the mutex, and deleting it drops the posted call).
#pragma once

#include "ETImageCacheKey.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageCacheRequest.h"
#include "ETImageCacheSizeDescription.h"
#include "ETQueuedJobKeeper.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSize>

#include <array>
#include <mutex>

class ETImage;
class ETImageCacheLoadingJob;
class ETMetaData;

class ETImageCache : public QObject
{
    Q_OBJECT

public:
    // Created on first use (any thread); never destroyed. The budget is the
    // memory preference imageCacheSize (megabytes) times 1024.
    static ETImageCache* instance();

    // The picture of a class; placeholder, when given, tells whether the
    // placeholder image was returned. mode: ETImageCacheLoadMode.
    QImage getImage(ETImage* image, ETImageCacheSizeDescription sizeClass, int mode = BACKGROUND_DEFAULT,
                    ETMetaData* metaData = nullptr, int effects = 0, bool* placeholder = nullptr);
    // The pictures of the requests in their order, as getImage with LOAD_NOW
    // answers each (null where a picture could not be decoded or a request
    // has no picture); the misses decoded side by side and kept in the
    // cache, a picture asked twice decoded once. Returns when every decode
    // has ended. Any thread; the caller keeps the pictures alive until then
    // (a record replaced meanwhile is held by the decode reading it).
    QList<QImage> getImages(const QList<ETImageCacheRequest>& requests);
    // Roughly how many pixels the request's picture has once decoded (from
    // the size its record gives).
    static double decodedPixels(const ETImageCacheRequest& request);
    // The picture of the class that suits the target size (by its larger
    // side: up to 200 thumbnail, 500 midres, 1000 hires, else full), scaled
    // to the size; placeholders and smaller fallbacks are scaled too.
    QImage getScaledImage(ETImage* image, const QSize& size, Qt::TransformationMode transformation,
                          Qt::AspectRatioMode aspect, int mode = BACKGROUND_DEFAULT, ETMetaData* metaData = nullptr,
                          int effects = 0, bool* placeholder = nullptr);

    // A width x width sample of the picture's medium class (decoded in the
    // calling thread and kept in that class when missing), cropped to the
    // picture's proportions (ETThumbnailFactory::cropToAspect) and scaled
    // smoothly. Samples of up to KeptSampleWidth pixels a side are kept with
    // the picture: a later request reads no pixels. Null when the picture
    // cannot be decoded.
    QImage mediumSample(ETImage* image, int width);
    static constexpr int KeptSampleWidth = 16;

    // Drops every class, every effect variant and the samples of the picture
    // (its pixels changed). Jobs are left alone.
    void removeImage(ETImage* image);
    // The picture object is being deleted (its destructor, on any thread):
    // drops its classes, effect variants and samples, takes its waiting jobs off the
    // queue and unlists its jobs, so that nothing they decode is stored or
    // announced. Waits for no job. ownMetaData, the record the picture owns:
    // when an unfinished job still reads it, the jobs take it over and true
    // is answered; otherwise the caller deletes it. Nothing happens (false)
    // while no cache exists.
    static bool forgetImage(ETImage* image, ETMetaData* ownMetaData);
    // The picture replaces its own record: true when unfinished jobs of the
    // picture still read the old record and took it over; otherwise the
    // caller deletes it.
    static bool releaseMetaData(ETImage* image, ETMetaData* oldMetaData);
    // Empties the four classes; the kept samples stay, as the pictures did
    // not change.
    void clearAll();
    // The total budget in kilobytes; each class gets a quarter.
    void setCacheSize(int kilobytes);

    // Stores a decoded picture in the key's class and lets the picture tell
    // its views; a null picture is reported and not stored. The caller keeps
    // the key's picture alive meanwhile.
    void insertImage(const ETImageCacheKey& key, const QImage& image);
    // The same for a loading job, which never reads the picture object: the
    // path is the picture's when the job was made, life the picture's life
    // number then. Nothing is stored or emitted when the picture is gone.
    void insertDecoded(const ETImageCacheKey& key, const QImage& image, const QString& absoluteFilePath,
                       quint64 life);

    // State of the classes.
    int maxCost(ETImageCacheSizeDescription sizeClass) const;
    int totalCost(ETImageCacheSizeDescription sizeClass) const;
    int count(ETImageCacheSizeDescription sizeClass) const;
    // Whether the key's class holds the key (without refreshing it).
    bool contains(const ETImageCacheKey& key) const;
    // The job last created for the picture and effects; null when none.
    ETImageCacheLoadingJob* job(const ETImageCacheKey& key) const;

    // Kilobytes of the picture, a started kilobyte counting whole, at most
    // maxCost - 1 so that every picture fits.
    static int costOf(const QImage& image, int maxCost);
    static ETImageCacheSizeDescription sizeClassFor(const QSize& size);

    // Whole pictures decoded smaller: the eighths (1 to 7) of its size a
    // full-class picture is decoded at ride in the effects of its key, so
    // that every scale is an entry of its own; 0 or 8 mean the whole size.
    static int withDecodingEighths(int effects, int eighths);
    static int decodingEighths(int effects);
    // The fewest eighths of its size the whole picture must be decoded at
    // so that its part shown at neededScale times its pixels loses none:
    // JPEG files (".jpg", ".jpeg", any case) decode at M/8 directly; any
    // other file and any scale above 7/8 gives 8 (the whole size).
    static int eighthsFor(const ETImage* image, double neededScale);
    // Pictures decoded for the cache (jobs and immediate loads, any class)
    // since the program started.
    static qint64 decodeCount();
    // Counts one decode; called by the loading jobs.
    static void countDecode();
    // "icons/midres_not_ready.png" of the resource folder, read on first
    // use (and again after a failed read).
    static QImage placeholderImage();

private:
    ETImageCache();

    using ClassCache = QCache<ETImageCacheKey, QImage>;
    ClassCache* classCache(ETImageCacheSizeDescription sizeClass) const;
    // A hit of the key in a class; null when there is none.
    QImage lookUp(const ETImageCacheKey& key, ETImageCacheSizeDescription sizeClass) const;
    // The life number of the picture, given on first use; under the mutex.
    quint64 lifeOf(ETImage* image);
    // Makes the unfinished listed and direct jobs of the picture that read
    // the record its owners; under the mutex. True when any did.
    bool handOverMetaData(ETImage* image, ETMetaData* metaData);
    void forget(ETImage* image);

    mutable std::recursive_mutex m_mutex;
    std::array<ClassCache*, 4> m_classes {};
    QHash<ETImageCacheKey, ETImageCacheLoadingJob*> m_jobs;
    // The jobs run outside the queues (immediate loads, the decodes of
    // getImages) until they end: their picture's record may be replaced or
    // go away meanwhile too, and is handed to them like to the listed jobs.
    QSet<ETImageCacheLoadingJob*> m_directJobs;
    QHash<ETImage*, quint64> m_lives;
    // Kept samples by picture and width; the generation counts the pictures
    // forgotten or changed, so that a sample made meanwhile is not kept.
    QHash<ETImage*, QMap<int, QImage>> m_samples;
    quint64 m_sampleGeneration = 0;
    quint64 m_lastLife = 0;
    ETQueuedJobKeeper m_jobKeeper;
};
