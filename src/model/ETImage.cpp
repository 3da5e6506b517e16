#include "ETImage.h"

#include "ETMetaData.h"

#include <atomic>

namespace {

std::atomic<int> g_nextId{0};
std::atomic<bool> g_defaultUseABK{true};

} // namespace

ETImage::ETImage(const QFileInfo& file, int id)
    : m_id(id == -1 ? g_nextId.fetch_add(1) : id)
    , m_sourceFile(file)
    , m_metaData(new ETMetaData(file))
    , m_useABK(g_defaultUseABK.load() ? 1 : 0)
{
    static const int registered = qRegisterMetaType<ETImageCacheSizeDescription>();
    Q_UNUSED(registered);
}

ETImage::~ETImage()
{
    delete m_metaData;
}

void ETImage::setDefaultUseABK(bool on)
{
    g_defaultUseABK.store(on);
}

bool ETImage::defaultUseABK()
{
    return g_defaultUseABK.load();
}

QFileInfo ETImage::fileInfo() const
{
    return m_metaData->fileInfo();
}

QString ETImage::absoluteFilePath() const
{
    return fileInfo().absoluteFilePath();
}

QSize ETImage::size() const
{
    return m_metaData->size();
}

QDateTime ETImage::dateTime() const
{
    return m_metaData->dateTimeValue(ETMetaData::DateTime);
}

bool ETImage::isEditedByPhotoEditor() const
{
    return m_metaData->isEditedByPhotoEditor();
}

void ETImage::emitImageDataChanged(ETImageCacheSizeDescription sizeClass)
{
    emit imageDataChanged(this, sizeClass);
}
