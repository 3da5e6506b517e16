#pragma once

#include "ETMouseCursor.h"

#include <QCursor>
#include <QMap>

// The editor's cursor set, one per process: resize, move, pointing and
// rotate cursors by kind, turned by an angle. Kinds: 0 arrow, 1 vertical,
// 2 horizontal, 3 rising diagonal, 4 falling diagonal resize, 5 move,
// 6 pointing hand, 7 rotate. GUI thread only.
class ETMouseCursorManager
{
public:
    // Made on first use (reads the cursor bitmaps of the resource folder).
    static ETMouseCursorManager* instance();
    // Whether cursors may be made here: only the GUI thread may; scenes that
    // order processing builds on its own thread show no cursors.
    static bool available();

    // The cursor of the selection adorner for a type (the kinds above) and a
    // screen angle: a standard resize shape that points along the angle in
    // steps of 45 degrees; the move cursor; the upright rotate cursor; the
    // vertical resize shape for any other type or an angle below -22.5.
    QCursor cursor(int type, double angle) const;
    // The set's cursor of the kind turned by the angle; an unknown kind is
    // first entered as the arrow.
    QCursor cursorForKind(int kind, double angle);
    // The cursor of a zone code of the picture cut-out (corners 1, 4, 32, 128,
    // edges 2, 8, 16, 64, move 256, rotate 512; anything else the arrow).
    QCursor cursorForHandleCode(int code, double angle);

private:
    ETMouseCursorManager();

    QMap<int, ETMouseCursor> myCursors;
    QCursor myRotateCursor;
};
