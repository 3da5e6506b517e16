/*
 * Shared ground of the decoration kinds: a cached preview, the drawing of SVGs, selection from
 * lists and the drag format. image() asks the subclass's createImage for a picture when the cache
 * does not fit, and subclasses can build theirs with drawCentred. After the drawing changes,
 * clearImageCache has to run, or image() goes on returning the old picture. createMimeData and
 * decodeClipartOrFading are the two ends of one drag.
 */
#include "ETAbstractDecoration.h"

#include "ETFileHandler.h"
#include "ETImageCacheLoadMode.h"
#include "ETSVGImage.h"

#include <QColor>
#include <QDataStream>
#include <QMimeData>
#include <QPainter>

ETAbstractDecoration::ETAbstractDecoration(const ETThematicCategorySet& categories)
    : QObject(nullptr)
    , myCategories(categories)
{
}

ETAbstractDecoration::~ETAbstractDecoration() = default;

QString ETAbstractDecoration::toString() const
{
    return QString();
}

QStringList ETAbstractDecoration::svgFilePaths() const
{
    return QStringList();
}

QImage ETAbstractDecoration::image(const QSize& size)
{
    // The lock stays held while createImage runs; the mutex is recursive, so a call back into
    // clearImageCache on the same thread does not block.
    std::scoped_lock lock(myImageMutex);
    // One size is kept: asking for 120 × 120, then 60 × 60, then 120 × 120 again draws three
    // times.
    if (!myImage || myImageSize != size) {
        myImage = std::make_unique<QImage>(createImage(size));
        myImageSize = size;
    }
    QImage copy = *myImage;
    // QImage shares its pixels between copies, so without this the caller's picture would still
    // use the cache's buffer.
    copy.detach();
    return copy;
}

void ETAbstractDecoration::clearImageCache()
{
    std::scoped_lock lock(myImageMutex);
    myImage.reset();
    myImageSize = QSize();
}

namespace {

// Whether the SVG or its packed form exists: a missing picture stays empty
// instead of showing the loading placeholder for ever.
bool svgAvailable(const ETSVGImage* svg)
{
    return svg->file().isFile() || ETFileHandler::scrambledFileInfo(svg->file()).isFile();
}

} // namespace

QImage ETAbstractDecoration::drawCentred(ETSVGImage* svg, const QSize& size, const QColor& fill)
{
    QImage picture(size, QImage::Format_ARGB32);
    // An empty size gives a null image, which a painter cannot draw on.
    if (picture.isNull())
        return picture;
    picture.fill(fill);
    if (!svgAvailable(svg))
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), BACKGROUND_MEDIUM, Qt::KeepAspectRatio);
    return picture;
}

void ETAbstractDecoration::drawStretched(ETSVGImage* svg, QPainter* painter, const QRectF& rect, int level)
{
    // With no file nothing is drawn and the target keeps its pixels, so callers fill it
    // beforehand.
    if (svgAvailable(svg))
        svg->render(painter, rect, level, Qt::IgnoreAspectRatio);
}

ETAbstractDecoration* ETAbstractDecoration::findByUniqueName(const QList<ETAbstractDecoration*>& decorations,
                                                             const QString& name)
{
    for (ETAbstractDecoration* decoration : decorations) {
        // Null entries are skipped here and in both filters.
        if (decoration && decoration->uniqueName() == name)
            return decoration;
    }
    return nullptr;
}

QList<ETAbstractDecoration*> ETAbstractDecoration::filterByType(const QList<ETAbstractDecoration*>& decorations,
                                                                ETDecorationType type)
{
    QList<ETAbstractDecoration*> result;
    for (ETAbstractDecoration* decoration : decorations) {
        if (decoration && decoration->type() == type)
            result.append(decoration);
    }
    return result;
}

QList<ETAbstractDecoration*> ETAbstractDecoration::filterByCategories(
    const QList<ETAbstractDecoration*>& decorations, const ETThematicCategorySet& categories)
{
    QList<ETAbstractDecoration*> result;
    if (categories.isEmpty())
        return result;
    for (ETAbstractDecoration* decoration : decorations) {
        if (decoration && decoration->categories().intersects(categories))
            result.append(decoration);
    }
    return result;
}

QString ETAbstractDecoration::mimeType()
{
    return QStringLiteral("application/kvb.clipartOrFading");
}

QMimeData* ETAbstractDecoration::createMimeData(const QStringList& uniqueNames)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // The reader sets the same version; changing one side alone could make the strings unreadable
    // to the other.
    stream.setVersion(QDataStream::Qt_4_5);
    for (const QString& name : uniqueNames)
        stream << name;
    // It has no parent, so it belongs to the caller.
    auto* data = new QMimeData;
    data->setData(mimeType(), payload);
    return data;
}

ETAbstractDecoration* ETAbstractDecoration::decodeClipartOrFading(const QList<ETAbstractDecoration*>& decorations,
                                                                  const QMimeData* data)
{
    if (!data || !data->hasFormat(mimeType()))
        return nullptr;
    const QByteArray payload = data->data(mimeType());
    QDataStream stream(payload);
    stream.setVersion(QDataStream::Qt_4_5);
    // No count is stored, so reading goes on to the end of the data; an empty payload gives null.
    while (!stream.atEnd()) {
        QString name;
        stream >> name;
        // A payload cut off inside a string ends the search instead of yielding a broken name.
        if (stream.status() != QDataStream::Ok)
            break;
        if (ETAbstractDecoration* found = findByUniqueName(decorations, name))
            return found;
    }
    return nullptr;
}
