#pragma once

#include <QRect>

class ETPhotoFunArea;

// Moves the edges of an area out of the band between the safe edge and the
// bleed edge of its spread: photos out to the bleed edge, every other area
// back inside the safe edge. Only areas turned by whole quarter turns move.
class ETPhotoFunAreaSnapper
{
public:
    ETPhotoFunAreaSnapper() = default;

    // The area must lie on a page of a spread.
    void snapToEdges(ETPhotoFunArea* area, int margin) const;
    // The rectangle turned by whole quarter turns about its centre.
    static QRect quarterTurn(const QRect& rect, int degrees);
};
