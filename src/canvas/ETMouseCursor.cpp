#include "ETMouseCursor.h"

#include "ETMath.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

namespace {

// Turned cursors are always this wide and high.
constexpr int TurnedSize = 32;

// The bitmap's picture (set bits black) as a plain image, empty for an empty bitmap.
QImage blackOnWhite(const QBitmap& bitmap)
{
    if (bitmap.isNull())
        return QImage();
    return bitmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// Paints the picture through the transform onto a white 32 x 32 image and
// gives it back as a bitmap (black pixels are the set bits).
QBitmap turnedBitmap(const QBitmap& source, const QTransform& transform)
{
    QImage target(TurnedSize, TurnedSize, QImage::Format_RGB32);
    target.fill(Qt::white);
    const QImage picture = blackOnWhite(source);
    if (!picture.isNull()) {
        QPainter painter(&target);
        painter.setTransform(transform);
        painter.drawImage(QPoint(0, 0), picture);
    }
    return QBitmap::fromImage(target, Qt::ThresholdDither);
}

QBitmap readBitmap(const QString& file)
{
    // The reader takes the format from the file's contents.
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return QBitmap();
    return QBitmap::fromImage(image, Qt::ThresholdDither);
}

} // namespace

ETMouseCursor::ETMouseCursor(Qt::CursorShape shape) : myShape(shape), myStandard(true)
{
}

ETMouseCursor::ETMouseCursor(const QString& bitmapFile, const QString& maskFile, const QPoint* hotSpot)
    : myBitmap(readBitmap(bitmapFile)), myMask(readBitmap(maskFile)), myStandard(false)
{
    myHotSpot = hotSpot ? *hotSpot : myBitmap.rect().center();
}

QCursor ETMouseCursor::cursor(double angle) const
{
    if (myStandard)
        return QCursor(myShape);
    // Halves in whole units, cut toward zero.
    const int halfWidth = myBitmap.width() / 2;
    const int halfHeight = myBitmap.height() / 2;
    QTransform transform;
    transform.translate(halfWidth, halfHeight);
    transform.rotate(angle);
    transform.translate(-halfWidth, -halfHeight);
    const QBitmap bitmap = turnedBitmap(myBitmap, transform);
    const QBitmap mask = turnedBitmap(myMask, transform);
    const QPoint hot = ETMath::rotate(myHotSpot, angle, myBitmap.rect().center());
    return QCursor(bitmap, mask, hot.x(), hot.y());
}
