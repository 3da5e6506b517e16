#pragma once

#include <QRect>
#include <QSize>

class ETPhotoFunPage;

// How one page is shown and filled on the canvas: its size and rectangle
// grown by what the product type draws around it, the canvas layer of each
// area kind, the size a newly placed picture starts with, and the quality a
// picture's resolution reaches on it. Made on the fly around a page
// (ETPhotoFunPageDisplay(*page).displaySize(0)); it holds no state of its own.
class ETPhotoFunPageDisplay
{
public:
    // Display flags: the page with bleed, and without its surrounding.
    static constexpr int WithBleed = 131072;
    static constexpr int WithoutDecoration = 16384;

    explicit ETPhotoFunPageDisplay(const ETPhotoFunPage& page) : myPage(page) {}

    // The usable (or full) size, enlarged by the surrounding unless excluded.
    QSize displaySize(int flags) const;
    // The usable page at (0, 0), grown by the surrounding unless excluded.
    QRect displayRect(int flags) const;
    // A picture of the size scaled to half the usable page (keeping its
    // aspect), at least 100 by 100.
    QSize initialAreaSize(const QSize& size) const;
    // The quality level of the resolution for the document's product; -1
    // outside any document.
    int qualityLevel(double resolution) const;
    // The layer id of the canvas items of an area kind; -1 for an unknown kind.
    static int layerOfAreaType(uint areaType);

private:
    const ETPhotoFunPage& myPage;
};
