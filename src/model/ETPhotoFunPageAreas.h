#pragma once

#include "ETEnumRegistryTypes.h"

#include <QPoint>

class ETPhotoFunArea;
class ETPhotoFunPage;

// The area queries of one page: the area under a point, the first and next
// area of a kind and content, and how pictures and texts stand on the spread.
// Made on the fly around a page (ETPhotoFunPageAreas(*page).firstImageArea(3))
// and kept no longer than the page; it holds no state of its own.
class ETPhotoFunPageAreas
{
public:
    explicit ETPhotoFunPageAreas(const ETPhotoFunPage& page) : myPage(page) {}

    // The topmost area of the page's list under the point whose kind is in typeMask.
    ETPhotoFunArea* areaAt(const QPoint& point, uint typeMask) const;
    // The first area lying on the page whose kind is in typeMask and whose
    // content is in contentMask; null when none.
    ETPhotoFunArea* firstArea(uint typeMask, uint contentMask) const;
    ETPhotoFunArea* firstTextArea(uint contentMask) const { return firstArea(TEXTAREA, contentMask); }
    ETPhotoFunArea* firstImageArea(uint contentMask) const { return firstArea(IMAGEAREA, contentMask); }
    // The area after the given one among those firstArea chooses from (the
    // first for null); null after the last or for an area not among them.
    ETPhotoFunArea* nextArea(ETPhotoFunArea* area, uint typeMask, uint contentMask) const;
    ETPhotoFunArea* nextImageArea(ETPhotoFunArea* area, uint contentMask) const
    {
        return nextArea(area, IMAGEAREA, contentMask);
    }
    // The picture frames of the page's list from the start frame on (the
    // start included; from the first for null, none for an area not in the
    // list), all of them or only the empty ones.
    int countPictureAreas(ETPhotoFunArea* start, bool emptyOnly) const;
    // Whether the first picture of the spread (of the page without one)
    // starts above its first text; true when it lacks texts or pictures.
    bool isImageAboveText() const;
    // Whether a caption goes below the picture: the spread has no text or
    // no picture area, or its first picture starts above its first text.
    bool titleBelowPicture() const { return isImageAboveText(); }

private:
    const ETPhotoFunPage& myPage;
};
