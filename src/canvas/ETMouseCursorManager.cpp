/*
 * Hands out mouse cursors in two ways. The const lookup by type and angle picks a standard Qt
 * shape from fixed tables, while the lookups by kind and by handle code go through a map of cursor
 * objects that can turn their own bitmaps. The constructor fills that map once and also prepares
 * the upright rotate cursor that the first way returns. Callers can ask available() before
 * touching the instance, since building it already loads bitmaps.
 */
#include "ETMouseCursorManager.h"

#include "ETPlatformIndependent.h"

#include <QCoreApplication>
#include <QThread>

#include <array>

namespace {

// The name "rotate" leads to /cursor/cursor_rotate_bitmap.bmp and its mask.bmp twin; with no hot
// spot passed, the bitmap's centre is used.
ETMouseCursor bitmapCursor(const char* name)
{
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    const QString base = QStringLiteral("/cursor/cursor_%1_").arg(QLatin1String(name));
    return ETMouseCursor(platform->resourcePath(base + QStringLiteral("bitmap.bmp")),
                         platform->resourcePath(base + QStringLiteral("mask.bmp")));
}

} // namespace

ETMouseCursorManager* ETMouseCursorManager::instance()
{
    // Never deleted, so no cursor is destroyed during static clean-up after the application object
    // has gone.
    static ETMouseCursorManager* manager = new ETMouseCursorManager;
    return manager;
}

bool ETMouseCursorManager::available()
{
    // Without an application object there is no GUI thread to compare with, and the answer is
    // false.
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

ETMouseCursorManager::ETMouseCursorManager()
{
    myCursors.insert(0, ETMouseCursor(Qt::ArrowCursor));
    myCursors.insert(1, ETMouseCursor(Qt::SizeVerCursor));
    myCursors.insert(2, ETMouseCursor(Qt::SizeHorCursor));
    myCursors.insert(3, ETMouseCursor(Qt::SizeBDiagCursor));
    myCursors.insert(4, ETMouseCursor(Qt::SizeFDiagCursor));
    myCursors.insert(5, ETMouseCursor(Qt::SizeAllCursor));
    myCursors.insert(6, ETMouseCursor(Qt::PointingHandCursor));
    myCursors.insert(7, bitmapCursor("rotate"));
    // The resize kinds become turnable bitmap cursors.
    myCursors.insert(2, bitmapCursor("sizeHor"));
    // insert replaces the value of an existing key, so the standard shape entered above is
    // dropped.
    myCursors.insert(1, bitmapCursor("sizeVer"));
    myCursors.insert(4, bitmapCursor("sizeFDiag"));
    myCursors.insert(3, bitmapCursor("sizeBDiag"));
    // Has to follow the insertion of kind 7, or the map would give a default arrow.
    myRotateCursor = myCursors.value(7).cursor(0);
}

QCursor ETMouseCursorManager::cursor(int type, double angle) const
{
    // Octants of 45 degrees, the first one centred on 0; the remainder keeps
    // the sign, so angles below -22.5 fall outside the table.
    const int octant = static_cast<int>((angle + 22.5) / 45) % 8;
    using Shapes = std::array<Qt::CursorShape, 8>;
    // Each step turns the shape 45 degrees clockwise, and the row repeats after four because a
    // double arrow looks the same after half a turn. Angle 100 gives 122.5 / 45, cut to 2: the
    // horizontal shape.
    static const Shapes vertical{Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor,
                                 Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor};
    static const Shapes horizontal{Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                   Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor};
    static const Shapes rising{Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                               Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor};
    static const Shapes falling{Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    switch (type) {
    case 5:
        return QCursor(Qt::SizeAllCursor);
    case 7:
        return myRotateCursor;
    case 1:
    case 2:
    case 3:
    case 4: {
        // The cast cuts toward zero, so -30 still gives octant 0, while -90 gives -1 and ends
        // here.
        if (octant < 0 || octant > 7)
            return QCursor(Qt::SizeVerCursor);
        // The order must follow types 1 to 4, as type - 1 is the index.
        const Shapes* table[] = {&vertical, &horizontal, &rising, &falling};
        return QCursor(table[type - 1]->at(octant));
    }
    default:
        return QCursor(Qt::SizeVerCursor);
    }
}

QCursor ETMouseCursorManager::cursorForKind(int kind, double angle)
{
    // Entering the arrow changes the map, which is why this method is not const.
    if (!myCursors.contains(kind))
        myCursors.insert(kind, ETMouseCursor(Qt::ArrowCursor));
    return myCursors.value(kind).cursor(angle);
}

QCursor ETMouseCursorManager::cursorForHandleCode(int code, double angle)
{
    // Opposite corners and opposite edges share a kind; codes are compared whole, so a sum such as
    // 3 gets the arrow.
    switch (code) {
    case 1: return cursorForKind(4, angle);
    case 2: return cursorForKind(1, angle);
    case 4: return cursorForKind(3, angle);
    case 8: return cursorForKind(2, angle);
    case 16: return cursorForKind(2, angle);
    case 32: return cursorForKind(3, angle);
    case 64: return cursorForKind(1, angle);
    case 128: return cursorForKind(4, angle);
    case 256: return cursorForKind(5, angle);
    case 512: return cursorForKind(7, angle);
    default: return cursorForKind(0, angle);
    }
}
