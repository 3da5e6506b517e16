#include "ETImageCache.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobManager.h"
#include "ETConfigMemory.h"
#include "ETImage.h"
#include "ETImageCacheLoadingJob.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"
#include "ETThreadSanitizer.h"
#include "ETThumbnailFactory.h"

#include <QDebug>
#include <QImageReader>
#include <QRect>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numeric>
#include <vector>

namespace {

// The cache once it exists; read by pictures that are deleted.
std::atomic<ETImageCache*> g_imageCacheInstance {nullptr};

int etImageCacheClassIndex(ETImageCacheSizeDescription sizeClass)
{
    switch (sizeClass) {
    case ETImageCacheSizeThumbnail:
        return 0;
    case ETImageCacheSizeMidres:
        return 1;
    case ETImageCacheSizeHires:
        return 2;
    case ETImageCacheSizeFull:
        return 3;
    }
    return -1;
}

// Bits of the effects that carry the decoding eighths of a whole picture:
// far above the effect flags and the area flags passed as variants.
constexpr int kEighthsShift = 24;
constexpr int kEighthsMask = 0xF << kEighthsShift;

std::atomic<qint64> g_decodes {0};

int etImageCacheJobPriority(int mode)
{
    if (mode == BACKGROUND_HIGH)
        return 3;
    if (mode == BACKGROUND_MEDIUM)
        return 2;
    return 1;
}

// The decodes of one getImages call, shared by the calling thread and its
// helpers: each thread takes the next picture nobody took yet.
struct ETImageCacheBatch
{
    std::vector<std::unique_ptr<ETImageCacheLoadingJob>> jobs;
    // The jobs' indexes, largest picture first.
    std::vector<int> order;
    // Set before any helper is queued; read-only afterwards.
    int count = 0;
    std::atomic<int> next {0};
    std::mutex mutex;
    std::condition_variable ended;
    int remaining = 0; // under the mutex

    // Decodes pictures until every one is taken. A helper that comes late
    // finds none and never touches the jobs.
    void work()
    {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            jobs[size_t(order[size_t(i)])]->execute();
            std::scoped_lock lock(mutex);
            if (--remaining == 0)
                ended.notify_all();
        }
    }

    void waitUntilEnded()
    {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return remaining == 0; });
    }
};

// A background worker's share of a batch; the batch lives as long as any
// helper holds it.
class ETImageCacheBatchHelper : public ETBackgroundJob
{
public:
    explicit ETImageCacheBatchHelper(std::shared_ptr<ETImageCacheBatch> batch)
        : ETBackgroundJob(3)
        , m_batch(std::move(batch))
    {
    }

protected:
    void run() override { m_batch->work(); }

private:
    const std::shared_ptr<ETImageCacheBatch> m_batch;
};

} // namespace

ETImageCache* ETImageCache::instance()
{
    static ETImageCache* const cache = [] {
        ETImageCache* created = new ETImageCache();
        g_imageCacheInstance.store(created);
        return created;
    }();
    return cache;
}

ETImageCache::ETImageCache()
    : QObject(nullptr)
{
    for (ClassCache*& cache : m_classes)
        cache = new ClassCache();
    setCacheSize(ETConfigMemory::instance()->imageCacheSize() * 1024);
}

ETImageCache::ClassCache* ETImageCache::classCache(ETImageCacheSizeDescription sizeClass) const
{
    const int index = etImageCacheClassIndex(sizeClass);
    return index < 0 ? nullptr : m_classes[index];
}

QImage ETImageCache::lookUp(const ETImageCacheKey& key, ETImageCacheSizeDescription sizeClass) const
{
    std::scoped_lock lock(m_mutex);
    ClassCache* cache = classCache(sizeClass);
    if (!cache)
        return QImage();
    const QImage* image = cache->object(key);
    return image ? *image : QImage();
}

QImage ETImageCache::getImage(ETImage* image, ETImageCacheSizeDescription sizeClass, int mode,
                              ETMetaData* metaData, int effects, bool* placeholder)
{
    if (placeholder)
        *placeholder = false;
    const ETImageCacheKey key(image, effects, sizeClass);

    if (mode == LOAD_NOW || mode == LOAD_NOW_UNCACHED) {
        const QImage hit = lookUp(key, sizeClass);
        if (!hit.isNull())
            return hit;
        // Decoded without the cache mutex; only the final insert takes it.
        const int options = mode == LOAD_NOW
            ? ETImageCacheLoadingJob::PUT_INTO_CACHE | ETImageCacheLoadingJob::MAKE_RESULT_AVAILABLE
            : ETImageCacheLoadingJob::MAKE_RESULT_AVAILABLE;
        ETImageCacheLoadingJob job(key, metaData, 4, options, effects);
        {
            std::scoped_lock lock(m_mutex);
            job.m_life = lifeOf(image);
            m_directJobs.insert(&job);
        }
        job.execute();
        {
            std::scoped_lock lock(m_mutex);
            m_directJobs.remove(&job);
        }
        return job.result();
    }

    // Look-up, job and fallback under one hold of the mutex.
    std::scoped_lock lock(m_mutex);
    const QImage hit = lookUp(key, sizeClass);
    if (!hit.isNull())
        return hit;

    ETImageCacheLoadingJob* job = m_jobs.value(key);
    const bool reusable = job && job->state() != ETBackgroundJob::Done && job->state() != ETBackgroundJob::Cancelled;
    if (!reusable) {
        ETImageCacheLoadingJob* old = job;
        job = new ETImageCacheLoadingJob(key, metaData, etImageCacheJobPriority(mode),
                                         ETImageCacheLoadingJob::PUT_INTO_CACHE, effects);
        job->m_life = lifeOf(image);
        m_jobs.insert(key, job);
        m_jobKeeper.retire(old);
    }
    m_jobKeeper.enqueue(job);

    QImage fallback;
    if (sizeClass > ETImageCacheSizeMidres)
        fallback = lookUp(key, ETImageCacheSizeMidres);
    if (fallback.isNull() && sizeClass > ETImageCacheSizeThumbnail)
        fallback = lookUp(key, ETImageCacheSizeThumbnail);
    if (!fallback.isNull())
        return fallback;

    if (placeholder)
        *placeholder = true;
    return placeholderImage();
}

QList<QImage> ETImageCache::getImages(const QList<ETImageCacheRequest>& requests)
{
    QList<QImage> pictures(requests.size());
    auto batch = std::make_shared<ETImageCacheBatch>();
    // The job that decodes each request's picture; -1 when the request is
    // answered from memory or has no picture.
    std::vector<int> jobOf(size_t(requests.size()), -1);
    std::vector<double> pixels;
    {
        std::scoped_lock lock(m_mutex);
        QHash<QPair<ETImageCacheKey, int>, int> asked;
        for (qsizetype i = 0; i < requests.size(); ++i) {
            const ETImageCacheRequest& request = requests.at(i);
            if (!request.image)
                continue;
            const ETImageCacheKey key(request.image, request.effects, request.sizeClass);
            const QImage hit = lookUp(key, request.sizeClass);
            if (!hit.isNull()) {
                pictures[i] = hit;
                continue;
            }
            // The key's equality leaves the class out.
            const QPair<ETImageCacheKey, int> entry(key, int(request.sizeClass));
            if (const auto found = asked.constFind(entry); found != asked.cend()) {
                jobOf[size_t(i)] = found.value();
                continue;
            }
            auto job = std::make_unique<ETImageCacheLoadingJob>(
                key, request.metaData, 4,
                ETImageCacheLoadingJob::PUT_INTO_CACHE | ETImageCacheLoadingJob::MAKE_RESULT_AVAILABLE,
                request.effects);
            job->m_life = lifeOf(request.image);
            m_directJobs.insert(job.get());
            jobOf[size_t(i)] = int(batch->jobs.size());
            asked.insert(entry, int(batch->jobs.size()));
            batch->jobs.push_back(std::move(job));
            pixels.push_back(decodedPixels(request));
        }
    }
    batch->count = int(batch->jobs.size());
    if (batch->count == 0)
        return pictures;
    batch->remaining = batch->count;
    batch->order.resize(size_t(batch->count));
    std::iota(batch->order.begin(), batch->order.end(), 0);
    std::stable_sort(batch->order.begin(), batch->order.end(),
                     [&pixels](int a, int b) { return pixels[size_t(a)] > pixels[size_t(b)]; });

    // One helper per further processor, and never more than there are
    // pictures beside the caller's first.
    int helpers = std::min(batch->count, ETPlatformIndependent::processorCount()) - 1;
    std::vector<ETImageCacheBatchHelper*> queued;
    if (helpers > 0) {
        helpers = std::min(helpers, ETBackgroundJobManager::instance()->threadCount());
        std::scoped_lock lock(m_mutex);
        for (int h = 0; h < helpers; ++h) {
            queued.push_back(new ETImageCacheBatchHelper(batch));
            m_jobKeeper.enqueue(queued.back());
        }
    }
    batch->work();
    batch->waitUntilEnded();
    {
        // Helpers no worker took leave the queue; the others are deleted
        // once they have ended.
        std::scoped_lock lock(m_mutex);
        for (ETImageCacheBatchHelper* helper : queued)
            m_jobKeeper.withdraw(helper);
        for (const auto& job : batch->jobs)
            m_directJobs.remove(job.get());
    }
    for (size_t i = 0; i < jobOf.size(); ++i) {
        if (jobOf[i] >= 0)
            pictures[qsizetype(i)] = batch->jobs[size_t(jobOf[i])]->result();
    }
    // The decoded pictures are not held until the last helper is deleted.
    batch->jobs.clear();
    return pictures;
}

double ETImageCache::decodedPixels(const ETImageCacheRequest& request)
{
    if (!request.image)
        return 0.0;
    const QSize whole = request.image->size();
    const double pixels = double(std::max(0, whole.width())) * double(std::max(0, whole.height()));
    // The smaller classes are at most 1000 pixels a side.
    if (request.sizeClass != ETImageCacheSizeFull)
        return std::min(pixels, 1000.0 * 1000.0);
    const int eighths = decodingEighths(request.effects);
    const double scale = eighths > 0 ? eighths / 8.0 : 1.0;
    return pixels * scale * scale;
}

QImage ETImageCache::getScaledImage(ETImage* image, const QSize& size, Qt::TransformationMode transformation,
                                    Qt::AspectRatioMode aspect, int mode, ETMetaData* metaData, int effects,
                                    bool* placeholder)
{
    const QImage picture = getImage(image, sizeClassFor(size), mode, metaData, effects, placeholder);
    if (picture.isNull() || size.isEmpty())
        return QImage();
    return picture.scaled(size, aspect, transformation);
}

ETImageCacheSizeDescription ETImageCache::sizeClassFor(const QSize& size)
{
    const int side = std::max(size.width(), size.height());
    if (side <= 200)
        return ETImageCacheSizeThumbnail;
    if (side <= 500)
        return ETImageCacheSizeMidres;
    if (side <= 1000)
        return ETImageCacheSizeHires;
    return ETImageCacheSizeFull;
}

int ETImageCache::withDecodingEighths(int effects, int eighths)
{
    const int kept = effects & ~kEighthsMask;
    if (eighths <= 0 || eighths >= 8)
        return kept;
    return kept | (eighths << kEighthsShift);
}

int ETImageCache::decodingEighths(int effects)
{
    return (effects & kEighthsMask) >> kEighthsShift;
}

int ETImageCache::eighthsFor(const ETImage* image, double neededScale)
{
    if (!image)
        return 8;
    const QString suffix = image->suffix().toLower();
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
        return 8;
    if (!(neededScale > 0) || neededScale > 7.0 / 8.0)
        return 8;
    // A hair of tolerance: a scale of exactly M/8, computed in floating
    // point, must not need the next eighth.
    return std::clamp(static_cast<int>(std::ceil(neededScale * 8.0 - 1e-9)), 1, 8);
}

qint64 ETImageCache::decodeCount()
{
    return g_decodes.load();
}

void ETImageCache::countDecode()
{
    g_decodes.fetch_add(1);
}

QImage ETImageCache::mediumSample(ETImage* image, int width)
{
    if (!image || width <= 0)
        return QImage();
    const bool keep = width <= KeptSampleWidth;
    quint64 generation = 0;
    {
        std::scoped_lock lock(m_mutex);
        const auto samples = m_samples.constFind(image);
        if (samples != m_samples.cend()) {
            const auto sample = samples->constFind(width);
            if (sample != samples->cend())
                return sample.value();
        }
        generation = m_sampleGeneration;
    }
    // Made without the mutex: the decode may take a while.
    const QImage medium = image->cachedImage(ETImageCacheSizeMidres, LOAD_NOW, 0, nullptr);
    const ETThumbnailFactory* factory = ETThumbnailFactory::instance();
    const QRect rect = medium.isNull() ? QRect() : factory->aspectRect(medium.size(), image->size());
    QImage sample;
    if (medium.format() == QImage::Format_RGB32 && medium.rect().contains(rect) && rect.width() >= 4 * width
        && rect.height() >= 4 * width) {
        // The crop of an opaque picture is a window on its pixels: scaled
        // well down from there it comes out as from cropToAspect's copy,
        // without painting and converting the medium picture's quarter
        // million pixels twice. (Scaled less, the toolkit would draw the copy
        // another way.) The scaled picture has pixels of its own.
        const QImage window(medium.constScanLine(rect.top()) + rect.left() * 4, rect.width(), rect.height(),
                            medium.bytesPerLine(), QImage::Format_RGB32);
        sample = window.scaled(width, width, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        const QImage cropped = factory->cropToAspect(medium, image->size());
        if (cropped.isNull())
            return QImage();
        sample = cropped.scaled(width, width, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (sample.isNull())
        return QImage();
    if (keep) {
        std::scoped_lock lock(m_mutex);
        // Not when the picture changed or went meanwhile: its pixels may differ.
        if (generation == m_sampleGeneration)
            m_samples[image].insert(width, sample);
    }
    return sample;
}

void ETImageCache::removeImage(ETImage* image)
{
    std::scoped_lock lock(m_mutex);
    m_samples.remove(image);
    ++m_sampleGeneration;
    for (ClassCache* cache : m_classes) {
        const QList<ETImageCacheKey> keys = cache->keys();
        for (const ETImageCacheKey& key : keys) {
            if (key.image() == image)
                cache->remove(key);
        }
    }
}

quint64 ETImageCache::lifeOf(ETImage* image)
{
    if (!image)
        return 0;
    auto it = m_lives.find(image);
    if (it == m_lives.end())
        it = m_lives.insert(image, ++m_lastLife);
    return it.value();
}

bool ETImageCache::handOverMetaData(ETImage* image, ETMetaData* metaData)
{
    if (!metaData)
        return false;
    std::shared_ptr<ETMetaData> shared;
    const auto handOver = [&](ETImageCacheLoadingJob* job) {
        if (job->key().image() != image || job->m_metaData != metaData || job->executionEnded())
            return;
        if (!shared)
            shared.reset(metaData);
        job->keepMetaData(shared);
    };
    for (ETImageCacheLoadingJob* job : std::as_const(m_jobs))
        handOver(job);
    for (ETImageCacheLoadingJob* job : std::as_const(m_directJobs))
        handOver(job);
    return shared != nullptr;
}

void ETImageCache::forget(ETImage* image)
{
    m_lives.remove(image);
    m_samples.remove(image);
    ++m_sampleGeneration;
    for (ClassCache* cache : m_classes) {
        const QList<ETImageCacheKey> keys = cache->keys();
        for (const ETImageCacheKey& key : keys) {
            if (key.image() == image)
                cache->remove(key);
        }
    }
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        if (it.key().image() != image) {
            ++it;
            continue;
        }
        ETImageCacheLoadingJob* job = it.value();
        it = m_jobs.erase(it);
        // A job a worker already took runs to its end without storing;
        // one still queued never runs.
        m_jobKeeper.withdraw(job);
    }
}

bool ETImageCache::forgetImage(ETImage* image, ETMetaData* ownMetaData)
{
    ETImageCache* cache = g_imageCacheInstance.load();
    if (!cache || !image)
        return false;
    std::scoped_lock lock(cache->m_mutex);
    // The record first: forgetting may delete jobs that have ended.
    const bool handedOver = cache->handOverMetaData(image, ownMetaData);
    cache->forget(image);
    return handedOver;
}

bool ETImageCache::releaseMetaData(ETImage* image, ETMetaData* oldMetaData)
{
    ETImageCache* cache = g_imageCacheInstance.load();
    if (!cache || !image)
        return false;
    std::scoped_lock lock(cache->m_mutex);
    return cache->handOverMetaData(image, oldMetaData);
}

void ETImageCache::clearAll()
{
    std::scoped_lock lock(m_mutex);
    for (ClassCache* cache : m_classes)
        cache->clear();
}

void ETImageCache::setCacheSize(int kilobytes)
{
    std::scoped_lock lock(m_mutex);
    const int perClass = std::max(0, kilobytes / 4);
    for (ClassCache* cache : m_classes)
        cache->setMaxCost(perClass);
}

int ETImageCache::costOf(const QImage& image, int maxCost)
{
    const qsizetype bytes = image.sizeInBytes();
    qsizetype cost = bytes / 1024 + (bytes % 1024 ? 1 : 0);
    cost = std::min<qsizetype>(cost, maxCost - 1);
    return static_cast<int>(std::max<qsizetype>(cost, 0));
}

void ETImageCache::insertImage(const ETImageCacheKey& key, const QImage& image)
{
    const QString path = key.image() ? key.image()->absoluteFilePath() : QString();
    quint64 life = 0;
    {
        std::scoped_lock lock(m_mutex);
        life = lifeOf(key.image());
    }
    insertDecoded(key, image, path, life);
}

void ETImageCache::insertDecoded(const ETImageCacheKey& key, const QImage& image, const QString& absoluteFilePath,
                                 quint64 life)
{
    if (image.isNull()) {
        qWarning().noquote() << QStringLiteral("konnte kein QImage für etImage ") + absoluteFilePath
                + QStringLiteral(" erzeugen (Bild defekt!)");
        return;
    }
    ETImage* const picture = key.image();
    bool emitHere = false;
    {
        std::scoped_lock lock(m_mutex);
        // The picture was deleted since the job was made (perhaps another
        // one lives at its address now): the result belongs to nobody.
        if (!picture || life == 0 || m_lives.value(picture) != life)
            return;
        ClassCache* cache = classCache(key.sizeClass());
        if (!cache)
            return;
        // The cost never exceeds the maximum, so the insert cannot fail.
        cache->insert(key, new QImage(image), costOf(image, static_cast<int>(cache->maxCost())));
        // A picture decoded smaller is made for output only: no view waits for it.
        if (decodingEighths(key.effects()) != 0)
            return;
        if (QThread::currentThread() == picture->thread()) {
            emitHere = true;
        } else {
            // Posted while the picture surely lives; its deletion drops the
            // call. The toolkit copies the call on this thread and runs it on
            // the picture's: the hand-over announces that copy, which
            // ThreadSanitizer cannot see inside the toolkit's event queue.
            static ETThreadSanitizer::HandOver announcement;
            const ETImageCacheSizeDescription sizeClass = key.sizeClass();
            QMetaObject::invokeMethod(
                picture, announcement.task([picture, sizeClass] { picture->emitImageDataChanged(sizeClass); }),
                Qt::QueuedConnection);
        }
    }
    if (emitHere)
        picture->emitImageDataChanged(key.sizeClass());
}

int ETImageCache::maxCost(ETImageCacheSizeDescription sizeClass) const
{
    std::scoped_lock lock(m_mutex);
    const ClassCache* cache = classCache(sizeClass);
    return cache ? static_cast<int>(cache->maxCost()) : 0;
}

int ETImageCache::totalCost(ETImageCacheSizeDescription sizeClass) const
{
    std::scoped_lock lock(m_mutex);
    const ClassCache* cache = classCache(sizeClass);
    return cache ? static_cast<int>(cache->totalCost()) : 0;
}

int ETImageCache::count(ETImageCacheSizeDescription sizeClass) const
{
    std::scoped_lock lock(m_mutex);
    const ClassCache* cache = classCache(sizeClass);
    return cache ? static_cast<int>(cache->count()) : 0;
}

bool ETImageCache::contains(const ETImageCacheKey& key) const
{
    std::scoped_lock lock(m_mutex);
    const ClassCache* cache = classCache(key.sizeClass());
    return cache && cache->contains(key);
}

ETImageCacheLoadingJob* ETImageCache::job(const ETImageCacheKey& key) const
{
    std::scoped_lock lock(m_mutex);
    return m_jobs.value(key);
}

QImage ETImageCache::placeholderImage()
{
    static std::mutex mutex;
    static QImage placeholder;
    std::scoped_lock lock(mutex);
    if (placeholder.isNull()) {
        const QString path = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/midres_not_ready.png"));
        QImageReader reader(path);
        placeholder = reader.read();
    }
    return placeholder;
}
