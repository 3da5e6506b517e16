#include "ETImage.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobRunner.h"
#include "ETFileHandler.h"
#include "ETImageCache.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageDiskHandling.h"
#include "ETImageList.h"
#include "ETItemRegistry.h"
#include "ETLogInfo.h"
#include "ETMetaData.h"
#include "ETPictureFileCheck.h"
#include "ETProduct.h"
#include "ETProductRegistry.h"
#include "ETQualityTypeManager.h"
#include "ETSignalEmitter.h"
#include "ETThumbnailFactory.h"
#include "ETUniqueFileName.h"
#include "ETXMLBuilder.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::atomic<bool> g_defaultUseABK{true};

// Finds out on a worker whether a picture file is damaged: a large file
// read through, any JPEG decoded (see ETImage::isDamagedWithoutWaiting).
class ETImageDamageCheckJob : public ETBackgroundJob
{
public:
    // The lowest priority: a decode of the whole file, which waits behind
    // the pictures being shown and the order's work.
    ETImageDamageCheckJob(const QString& path, std::shared_ptr<std::atomic<bool>> damaged)
        : ETBackgroundJob(0)
        , m_path(path)
        , m_damaged(std::move(damaged))
    {
    }

protected:
    void run() override { m_damaged->store(ETImage::fileIsDamaged(m_path)); }

private:
    const QString m_path;
    const std::shared_ptr<std::atomic<bool>> m_damaged;
};

// Whether two folder paths name the same folder (through links too).
bool etImageSameFolder(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

ETImage::ETImage(const QFileInfo& file, int id)
    : ETOrderableItem(file.fileName(), id)
    , m_sourceFile(file)
    , m_metaData(new ETMetaData(file))
    , m_useABK(g_defaultUseABK.load() ? 1 : 0)
{
    static const int registered = qRegisterMetaType<ETImageCacheSizeDescription>();
    Q_UNUSED(registered);
    // The stamp is read through a file info of its own: the one given is
    // shared with the picture's, whose cached times would otherwise stay
    // those of this moment.
    const QFileInfo stamp(file.absoluteFilePath());
    m_stampPath = stamp.absoluteFilePath();
    m_stampSize = stamp.size();
    m_stampTime = stamp.lastModified().toMSecsSinceEpoch();
    connect(ETSignalEmitter::instance(), &ETSignalEmitter::imageIsBroken, this, &ETImage::emitImageIsBroken);
}

ETImage::~ETImage()
{
    // The cache names pictures by address: a picture made here later must
    // not get this one's pixels, and a job still loading this one must not
    // store or announce it. Jobs still reading the record keep it.
    if (!ETImageCache::forgetImage(this, m_metaData))
        delete m_metaData;
}

void ETImage::setMetaData(ETMetaData* metaData)
{
    if (!metaData || metaData == m_metaData)
        return;
    // A job loading the picture may still read the old record.
    if (!ETImageCache::releaseMetaData(this, m_metaData))
        delete m_metaData;
    m_metaData = metaData;
}

void ETImage::setDefaultUseABK(bool on)
{
    g_defaultUseABK.store(on);
}

bool ETImage::defaultUseABK()
{
    return g_defaultUseABK.load();
}

// Item operations

bool ETImage::containsItem(int id)
{
    return id == this->id();
}

QImage ETImage::image()
{
    return fullImage(0);
}

QImage ETImage::image(const QSize& size)
{
    return imageForSize(size, LOAD_NOW, 0, nullptr);
}

bool ETImage::isImage()
{
    return true;
}

bool ETImage::acceptsProduct(ETProductAbstract* product)
{
    return dynamic_cast<ETProduct*>(product) != nullptr;
}

bool ETImage::isOrderableInKeyAccount(int keyAccount)
{
    return ETProductRegistry::instance()->hasProductsOutsidePrintFun(keyAccount);
}

void ETImage::writeOrderPosition(QDomDocument& doc, QDomNode& parent, int quantity, ETProductAbstract* product,
                                 int pos, ETAPMBill* bill)
{
    ETXMLBuilder xml;
    QDomElement position = xml.addElement(doc, parent, QStringLiteral("orderposition"));
    writeOrderAttributes(doc, position, quantity, product, pos, bill, nullptr);
    QDomElement parts = xml.addElement(doc, position, QStringLiteral("parts"));
    QDomElement part = xml.addElement(doc, parts, QStringLiteral("part"));
    writeOrderPart(doc, part, 0);
}

void ETImage::writeOrderPart(QDomDocument&, QDomElement& part, int partId)
{
    const QFileInfo current(absoluteFilePath());
    part.setAttribute(QStringLiteral("order_part_id"), QString::number(partId));
    part.setAttribute(QStringLiteral("filename"), current.absoluteFilePath());
    // Pictures of 2 GB and more are written with their true size.
    part.setAttribute(QStringLiteral("filesize"), QString::number(current.size()));
    part.setAttribute(QStringLiteral("text"), visibleDescription());
    part.setAttribute(QStringLiteral("type"), QStringLiteral("file"));
}

QString ETImage::orderFileName() const
{
    return ETImageDiskHandling::instance()->jpegName(id());
}

QStringList ETImage::orderFileLines(int n)
{
    return QStringList(QStringLiteral("FILE%1=%2")
                           .arg(n > 1 ? QString::number(n) : QString(), orderFileName()));
}

QStringList ETImage::orderTxtLines()
{
    QStringList lines = orderFileLines(1);
    const QString description = visibleDescription();
    lines << QStringLiteral("ORGFILE=") + description;
    const int dot = description.lastIndexOf(QLatin1Char('.'));
    const QString base = dot <= 0 ? description : description.left(dot);
    const QDateTime taken = dateTime();
    const QString date = taken.isValid() ? taken.toString(QStringLiteral("dd.MM.yy")) : QString();
    lines << QStringLiteral("BACKPRINT=%1 %2").arg(base.right(15), date);
    return lines;
}

QStringList ETImage::htmlPreview()
{
    const QString name = orderFileName();
    return {QStringLiteral("<a href=\"%1\">").arg(name), QStringLiteral("<img src=\"%1\" width=\"80\">").arg(name),
            QStringLiteral("</a>")};
}

int ETImage::quality(ETProductAbstract* product)
{
    // However large its header says it is, a picture that does not read
    // whole prints badly.
    if (isUnusable())
        return ETQualityBad;
    return ETQualityTypeManager::qualityFor(size(), product);
}

ETImageList ETImage::images()
{
    ETImageList list;
    list.append(this);
    return list;
}

double ETImage::resolutionFactor(ETProductAbstract* product)
{
    if (!acceptsProduct(product))
        return 0.0;
    return resolutionFactorFor(product->pixelSizeFor(size()));
}

double ETImage::resolutionFactorFor(const QSize& required)
{
    // A product without a print size needs no pixels.
    if (required.width() <= 0 || required.height() <= 0)
        return 1.0;
    const QSize own = size();
    const double byWidth = double(own.width()) / double(required.width());
    const double byHeight = double(own.height()) / double(required.height());
    return std::min(byWidth, byHeight);
}

// Pictures from the cache

QImage ETImage::fullImage(int variant)
{
    return cachedImage(ETImageCacheSizeFull, LOAD_NOW, variant, m_metaData);
}

QImage ETImage::imageForSize(const QSize& size, int variant)
{
    return imageForSize(size, LOAD_NOW, variant, m_metaData);
}

QImage ETImage::imageForSize(const QSize& size, int mode, int variant, ETMetaData* metaData)
{
    return imageForSize(size, Qt::SmoothTransformation, Qt::KeepAspectRatio, mode, variant, metaData, nullptr);
}

QImage ETImage::imageForSize(const QSize& size, int mode, ETMetaData* metaData, int variant)
{
    return imageForSize(size, mode, variant, metaData);
}

QImage ETImage::fullImage(int mode, int variant, ETMetaData* metaData)
{
    return cachedImage(ETImageCacheSizeFull, mode, variant, metaData);
}

QImage ETImage::fullImage(int mode, ETMetaData* metaData, int variant)
{
    return fullImage(mode, variant, metaData);
}

QImage ETImage::thumbnail(int mode)
{
    return cachedImage(ETImageCacheSizeThumbnail, mode, 0, m_metaData);
}

QImage ETImage::thumbnail()
{
    return thumbnail(BACKGROUND_MEDIUM);
}

QImage ETImage::fullImageWithFallback(int* divisor, int variant)
{
    int reached = 1;
    QImage picture = fullImage(LOAD_NOW_UNCACHED, m_metaData, variant);
    while (picture.isNull()) {
        reached *= 2;
        if (reached > 16)
            break;
        const QSize whole = size();
        const QSize smaller(qRound(whole.width() / double(reached)), qRound(whole.height() / double(reached)));
        picture = imageForSize(smaller, LOAD_NOW_UNCACHED, m_metaData, variant);
    }
    if (divisor)
        *divisor = reached;
    return picture;
}

QImage ETImage::cachedImage(ETImageCacheSizeDescription sizeClass, int mode, int variant, ETMetaData* metaData)
{
    return ETImageCache::instance()->getImage(this, sizeClass, mode, metaData ? metaData : m_metaData, variant);
}

ETImageCacheSizeDescription ETImage::sizeClassFor(const QSize& size)
{
    return ETImageCache::sizeClassFor(size);
}

QImage ETImage::imageForSize(const QSize& size, Qt::TransformationMode transformation, Qt::AspectRatioMode aspect,
                             int mode, int variant, ETMetaData* metaData, bool* placeholder)
{
    const QImage picture = ETImageCache::instance()->getImage(this, sizeClassFor(size), mode,
                                                              metaData ? metaData : m_metaData, variant, placeholder);
    if (picture.isNull() || size.isEmpty())
        return QImage();
    return picture.scaled(size, aspect, transformation);
}

void ETImage::emitImageDataChanged(ETImageCacheSizeDescription sizeClass)
{
    emit imageDataChanged(this, sizeClass);
}

bool ETImage::fileIsDamaged(const QString& path)
{
    return ETPictureFileCheck::isDamaged(path) || ETPictureFileCheck::hasCorruptData(path);
}

bool ETImage::isDamaged() const
{
    int known = m_damaged.load();
    if (known == 0 || known == 3) {
        known = fileIsDamaged(absoluteFilePath()) ? 4 : 1;
        m_damaged.store(known);
    }
    // Found damaged, its frames not told yet: frames that asked without
    // waiting took the picture for whole. Told on the picture's thread.
    if (known == 4 && QThread::currentThread() == thread()) {
        int found = 4;
        if (m_damaged.compare_exchange_strong(found, 2))
            const_cast<ETImage*>(this)->emitImageDataChanged(ETImageCacheSizeThumbnail);
        known = 2;
    }
    return known == 2 || known == 4;
}

void ETImage::checkDamage(const QList<ETImage*>& pictures, bool again)
{
    if (again) {
        for (ETImage* picture : pictures) {
            if (!picture)
                continue;
            // A worker's answer still on its way belongs to the old file.
            picture->m_damageGeneration.fetch_add(1);
            picture->m_damaged.store(0);
        }
    }
    QList<const ETImage*> unknown;
    for (const ETImage* picture : pictures) {
        const int known = picture ? picture->m_damaged.load() : 1;
        if ((known == 0 || known == 3) && !unknown.contains(picture))
            unknown << picture;
    }
    if (unknown.size() < 2) {
        for (const ETImage* picture : std::as_const(unknown))
            picture->isDamaged();
        return;
    }
    // The job manager's workers decode side by side; this thread waits for
    // them, served first.
    std::vector<std::shared_ptr<std::atomic<bool>>> answers;
    std::vector<std::unique_ptr<ETImageDamageCheckJob>> jobs;
    {
        ETBackgroundJobRunner runner(nullptr, true);
        for (const ETImage* picture : std::as_const(unknown)) {
            answers.push_back(std::make_shared<std::atomic<bool>>(false));
            jobs.push_back(std::make_unique<ETImageDamageCheckJob>(picture->absoluteFilePath(), answers.back()));
            runner.addJob(jobs.back().get());
        }
        runner.waitForAll();
    }
    for (const auto& job : jobs) {
        while (!job->executionEnded())
            QThread::yieldCurrentThread();
    }
    for (qsizetype i = 0; i < unknown.size(); ++i) {
        const ETImage* picture = unknown.at(i);
        // Only the answer is stored here; isDamaged() on the picture's own
        // thread tells its frames.
        int expected = picture->m_damaged.load();
        if (expected == 0 || expected == 3)
            picture->m_damaged.compare_exchange_strong(expected, answers.at(size_t(i))->load() ? 4 : 1);
        picture->isDamaged();
    }
}

bool ETImage::isDamagedAsFarAsKnown() const
{
    const int known = m_damaged.load();
    if (known == 1 || known == 2 || known == 4)
        return known != 1;
    return ETPictureFileCheck::isDamaged(absoluteFilePath());
}

bool ETImage::isDamagedWithoutWaiting() const
{
    const int known = m_damaged.load();
    if (known == 4)
        return isDamaged();
    if (known != 0)
        return known == 2;
    const QString path = absoluteFilePath();
    if (QThread::currentThread() != thread())
        return isDamaged();
    // A small file cut short is told at once; whether its coded data is
    // sound takes a decode, which a worker does.
    if (QFileInfo(path).size() <= ETPictureFileCheck::QuickFileBytes && ETPictureFileCheck::isDamaged(path)) {
        int unknown = 0;
        m_damaged.compare_exchange_strong(unknown, 2);
        const int now = m_damaged.load();
        return now == 2 || now == 4;
    }
    int expected = 0;
    if (!m_damaged.compare_exchange_strong(expected, 3))
        return expected == 2 || expected == 4;
    // The answer goes from the worker to this picture's thread; the job
    // goes once its worker has left it.
    const auto damaged = std::make_shared<std::atomic<bool>>(false);
    auto* job = new ETImageDamageCheckJob(path, damaged);
    auto* self = const_cast<ETImage*>(this);
    const int generation = m_damageGeneration.load();
    connect(job, &ETBackgroundJob::jobDone, self, [self, damaged, generation] {
        int checking = 3;
        if (self->m_damageGeneration.load() != generation
            || !self->m_damaged.compare_exchange_strong(checking, damaged->load() ? 2 : 1))
            return;
        if (damaged->load())
            self->emitImageDataChanged(ETImageCacheSizeThumbnail);
    });
    connect(job, &ETBackgroundJob::jobDone, job, [job] {
        while (!job->executionEnded())
            QThread::yieldCurrentThread();
        job->deleteLater();
    });
    job->enqueue();
    return false;
}

void ETImage::invalidateCachedImages()
{
    // The pixels changed: the file may be another now.
    m_damageGeneration.fetch_add(1);
    m_damaged.store(0);
    ETImageCache::instance()->removeImage(this);
    for (ETImageCacheSizeDescription sizeClass :
         {ETImageCacheSizeThumbnail, ETImageCacheSizeMidres, ETImageCacheSizeHires, ETImageCacheSizeFull})
        emit imageDataChanged(this, sizeClass);
}

bool ETImage::followFileOnDisk(int minInterval)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed() + 1;
    if (minInterval > 0 && m_stampLookedAt > 0 && now - m_stampLookedAt < minInterval)
        return false;
    m_stampLookedAt = now;
    return followFileOnDisk(QFileInfo(absoluteFilePath()));
}

bool ETImage::followFileOnDisk(const QFileInfo& file)
{
    if (!file.isFile())
        return false;
    const qint64 size = file.size();
    const qint64 time = file.lastModified().toMSecsSinceEpoch();
    const bool sameFile = m_stampPath == file.absoluteFilePath();
    const bool changed = sameFile && (size != m_stampSize || time != m_stampTime);
    m_stampPath = file.absoluteFilePath();
    m_stampSize = size;
    m_stampTime = time;
    if (!changed)
        return false;
    // Another file under the name: what was read and made from it is not
    // this one's. Where the picture was fetched from is no part of the
    // file and stays (a web album's picture is written in steps).
    const QVariant origin = m_metaData ? m_metaData->value(ETMetaData::OnlineUrl) : QVariant();
    setMetaData(new ETMetaData(file));
    if (origin.isValid() && !origin.toUrl().isEmpty())
        m_metaData->setValue(ETMetaData::OnlineUrl, origin.toUrl());
    m_broken = 0;
    m_scaledImage = QImage();
    invalidateCachedImages();
    emit itemChanged(this);
    return true;
}

QImage ETImage::scaledImage(int width)
{
    if (width <= 0)
        return QImage();
    if (m_scaledImage.isNull() || m_scaledImage.width() != width) {
        const QImage thumb = thumbnail(LOAD_NOW);
        const QImage cropped = ETThumbnailFactory::instance()->cropToAspect(thumb, size());
        m_scaledImage = cropped.isNull()
            ? QImage()
            : cropped.scaled(width, width, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return m_scaledImage.copy();
}

bool ETImage::saveImage(const QString& path, const QImage& image, ETMetaData* metaData)
{
    ETFileHandler files;
    return files.saveQImageAsJPEG(image, QFileInfo(path), metaData, 100, false);
}

// Metadata

QSize ETImage::size() const
{
    return m_metaData->size();
}

int ETImage::shape() const
{
    const QSize s = size();
    if (s.width() == s.height())
        return 4;
    return s.width() > s.height() ? 2 : 1;
}

double ETImage::aspectRatio() const
{
    const QSize s = size();
    return s.height() == 0 ? 0.0 : double(s.width()) / double(s.height());
}

QFileInfo ETImage::fileInfo() const
{
    return m_metaData->fileInfo();
}

QString ETImage::absoluteFilePath() const
{
    return fileInfo().absoluteFilePath();
}

QString ETImage::suffix() const
{
    return fileInfo().suffix().toLower();
}

QDateTime ETImage::dateTime() const
{
    return m_metaData->dateTimeValue(ETMetaData::DateTime);
}

int ETImage::orientation() const
{
    return m_metaData->intValue(ETMetaData::Orientation);
}

int ETImage::rating() const
{
    return m_metaData->intValue(ETMetaData::Rating);
}

void ETImage::setRating(int rating)
{
    loadMetaData();
    m_metaData->setValue(ETMetaData::Rating, rating);
}

QStringList ETImage::keywords() const
{
    return m_metaData->stringListValue(ETMetaData::Keywords);
}

void ETImage::setKeywords(const QStringList& keywords)
{
    loadMetaData();
    m_metaData->setValue(ETMetaData::Keywords, keywords);
}

QString ETImage::title() const
{
    return m_metaData->stringValue(ETMetaData::Title);
}

void ETImage::setTitle(const QString& title)
{
    loadMetaData();
    m_metaData->setValue(ETMetaData::Title, title);
}

double ETImage::sharpness() const
{
    return m_metaData->doubleValue(ETMetaData::Sharpness);
}

void ETImage::setSharpness(double value)
{
    loadMetaData();
    m_metaData->setValue(ETMetaData::Sharpness, value);
}

double ETImage::exposure() const
{
    return m_metaData->doubleValue(ETMetaData::Exposure);
}

void ETImage::setExposure(double value)
{
    loadMetaData();
    m_metaData->setValue(ETMetaData::Exposure, value);
}

double ETImage::colorfulness() const
{
    return m_metaData->doubleValue(ETMetaData::Colorfulness);
}

void ETImage::setColorfulness(double value)
{
    loadMetaData();
    m_metaData->setValue(ETMetaData::Colorfulness, value);
}

QColor ETImage::averageColor() const
{
    return QColor::fromString(m_metaData->stringValue(ETMetaData::AverageColor));
}

void ETImage::setAverageColor(const QColor& colour)
{
    loadMetaData();
    m_metaData->setValue(ETMetaData::AverageColor, colour.name());
}

QUrl ETImage::sourceUrl() const
{
    return m_metaData->value(ETMetaData::OnlineUrl).toUrl();
}

bool ETImage::isEditedByPhotoEditor() const
{
    return m_metaData->isEditedByPhotoEditor();
}

void ETImage::loadMetaData()
{
    // Reading any tag reads the file once; a value set before that would
    // be replaced by the file's own.
    m_metaData->value(ETMetaData::Version);
}

void ETImage::rotate(bool clockwise)
{
    int next = 0;
    switch (orientation()) {
    case 1:
    case -1:
        next = clockwise ? 6 : 8;
        break;
    case 6:
        next = clockwise ? 3 : 1;
        break;
    case 3:
        next = clockwise ? 8 : 6;
        break;
    case 8:
        next = clockwise ? 1 : 3;
        break;
    default:
        next = 0;
        break;
    }
    m_metaData->setValue(ETMetaData::Orientation, next);
    writeMetaData();
    ETImageCache::instance()->removeImage(this);
    emit itemChanged(this);
}

void ETImage::writeMetaData()
{
}

ETImage* ETImage::masterImage()
{
    ETImage* current = this;
    // A chain that loops back ends where it started.
    QList<ETImage*> seen;
    while (current->m_masterImage && current->m_masterImage != current && !seen.contains(current)) {
        seen.append(current);
        current = current->m_masterImage;
    }
    return current;
}

void ETImage::addBookReferences(int delta)
{
    m_bookReferences += delta;
    if (m_bookReferences < 1) {
        if (QFileInfo::exists(m_sourceFile.absoluteFilePath()))
            m_metaData->setFileInfo(QFileInfo(m_sourceFile.absoluteFilePath()));
        else
            invalidateCachedImages();
    }
    emit itemChanged(this);
    if (m_masterImage && m_masterImage != this)
        m_masterImage->addBookReferences(delta);
}

bool ETImage::leaveCopy()
{
    const QString own = m_sourceFile.absoluteFilePath();
    if (own.isEmpty() || absoluteFilePath() == own || !QFileInfo(own).isFile())
        return false;
    m_metaData->setFileInfo(QFileInfo(own));
    ETItemRegistry::instance()->forgetCopiesOf(this);
    emit itemChanged(this);
    return true;
}

void ETImage::clearBookReferences()
{
    ETImage* current = this;
    while (current && current->m_bookReferences != 0) {
        current->m_bookReferences = 0;
        emit current->itemChanged(current);
        if (!current->m_masterImage || current->m_masterImage == current)
            break;
        current = current->m_masterImage;
    }
}

bool ETImage::copyToFolder(const QDir& dir)
{
    ETFileHandler files;
    const QFileInfo current(absoluteFilePath());
    if (etImageSameFolder(current.absolutePath(), dir.absolutePath())) {
        files.setReadOnly(current, true);
        return true;
    }
    // A file that is not there takes no name in the folder: the save once
    // it is back copies it under its own name.
    if (!QFileInfo::exists(current.absoluteFilePath())) {
        qCDebug(zelkLog).noquote()
            << QStringLiteral("Achtung: Datei %1 ist nicht vorhanden...").arg(current.absoluteFilePath());
        return true;
    }
    const QFileInfo target = ETUniqueFileName::instance()->uniqueFileInfo(QFileInfo(dir, current.fileName()));
    if (!files.copyFile(current, target)) {
        // Nothing was made under the name: the next save asks for it again.
        ETUniqueFileName::instance()->giveBack(target);
        return false;
    }
    QFileInfo copied(target.absoluteFilePath());
    copied.refresh();
    files.setReadOnly(copied, true);
    m_metaData->setFileInfo(copied);
    // The picture now shows from the new copy. A copy it showed from before
    // stays where it is (a saved project's picture, which a cart or a later
    // order may remove from under this picture): opening that project again
    // reads its own file, not this picture.
    ETItemRegistry::instance()->forgetCopiesOf(this);
    ETItemRegistry::instance()->registerImage(this);
    return true;
}

void ETImage::returnToFile(const QFileInfo& former)
{
    if (former.absoluteFilePath() == absoluteFilePath())
        return;
    m_metaData->setFileInfo(former);
    ETItemRegistry::instance()->forgetCopiesOf(this);
    ETItemRegistry::instance()->registerImage(this);
}

void ETImage::emitImageIsBroken(const QString& absoluteFilePath)
{
    if (absoluteFilePath != this->absoluteFilePath())
        return;
    qWarning().noquote() << QStringLiteral("ETImage::emitImageIsBroken(QString %1), this->absoluteFilePath=%2")
                                .arg(absoluteFilePath, this->absoluteFilePath());
    m_broken = 1;
    emit imageIsBroken(absoluteFilePath);
}
