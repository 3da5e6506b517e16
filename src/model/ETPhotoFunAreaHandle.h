#pragma once

#include <QRect>

class ETPhotoFunArea;

// A grab handle of an area: its code (1 to 128 the corners and edge middles,
// 256 the edge strips, 512 the rotation handle), its rectangle in the area's
// local coordinates and the area. The empty handle has code 0.
struct ETPhotoFunAreaHandle
{
    int code = 0;
    QRect rect;
    ETPhotoFunArea* area = nullptr;

    bool isEmpty() const { return code == 0; }
    bool operator==(const ETPhotoFunAreaHandle& other) const = default;
};
