#pragma once

#include <QBitmap>
#include <QCursor>
#include <QPoint>
#include <QString>

// One cursor of the editor's cursor set: either a standard shape or a
// bitmap with its mask that can be turned by any angle (a resize cursor
// then points along a turned frame edge).
class ETMouseCursor
{
public:
    // A standard cursor of the shape.
    ETMouseCursor(Qt::CursorShape shape = Qt::ArrowCursor);
    // A bitmap cursor read from the two files (format taken from their
    // contents); the hot spot defaults to the centre of the bitmap. A file
    // that cannot be read leaves an empty bitmap: the cursor is then blank.
    ETMouseCursor(const QString& bitmapFile, const QString& maskFile, const QPoint* hotSpot = nullptr);

    // The cursor turned clockwise by the angle in degrees. A standard cursor
    // ignores the angle; a bitmap cursor is always 32 x 32, its picture, mask
    // and hot spot turned about the centre of the loaded bitmap.
    QCursor cursor(double angle) const;

    bool isStandard() const { return myStandard; }
    Qt::CursorShape shape() const { return myShape; }
    QPoint hotSpot() const { return myHotSpot; }
    QBitmap bitmap() const { return myBitmap; }
    QBitmap mask() const { return myMask; }

private:
    QPoint myHotSpot;
    QBitmap myBitmap;
    QBitmap myMask;
    Qt::CursorShape myShape = Qt::ArrowCursor;
    bool myStandard = true;
};
