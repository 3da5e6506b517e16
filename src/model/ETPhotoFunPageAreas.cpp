/*
 * Answers questions about the areas of one page by filtering the page's lists anew on each call.
 * firstArea and nextArea choose from the same doubly filtered list, so a caller that passes both
 * the same masks steps through it in order. areaAt and countPictureAreas ask the page's whole list
 * instead.
 */
#include "ETPhotoFunPageAreas.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"

#include <QRect>

ETPhotoFunArea* ETPhotoFunPageAreas::areaAt(const QPoint& point, uint typeMask) const
{
    return myPage.areas().areaAt(point, typeMask);
}

ETPhotoFunArea* ETPhotoFunPageAreas::firstArea(uint typeMask, uint contentMask) const
{
    const ETPhotoFunAreaList found = myPage.areasOnPage(6).filterByType(typeMask).filterByContent(contentMask);
    return found.isEmpty() ? nullptr : found.first();
}

ETPhotoFunArea* ETPhotoFunPageAreas::nextArea(ETPhotoFunArea* area, uint typeMask, uint contentMask) const
{
    const ETPhotoFunAreaList found = myPage.areasOnPage(6).filterByType(typeMask).filterByContent(contentMask);
    if (!area)
        return found.isEmpty() ? nullptr : found.first();
    // The last area and an area that no longer passes the filters (index -1) both end the walk.
    const qsizetype index = found.indexOf(area);
    if (index < 0 || index + 1 >= found.size())
        return nullptr;
    return found.at(index + 1);
}

int ETPhotoFunPageAreas::countPictureAreas(ETPhotoFunArea* start, bool emptyOnly) const
{
    auto* frame = dynamic_cast<ETPhotoFunImage*>(start);
    // A start that is no picture frame stands in no frame's place: nothing counts.
    if (start && !frame)
        return 0;
    return myPage.areas().countImages(frame, emptyOnly);
}

bool ETPhotoFunPageAreas::isImageAboveText() const
{
    const ETFotoBookPageBundle* bundle = myPage.buddies();
    const ETPhotoFunAreaList all = bundle ? bundle->areas(ALLAREATYPES, 3) : myPage.areas();
    const ETPhotoFunAreaList texts = all.filterByType(TEXTAREA);
    const ETPhotoFunAreaList pictures = all.filterByType(IMAGEAREA);
    if (texts.isEmpty() || pictures.isEmpty())
        return true;
    // Only the first area of each kind is compared, in list order; equal tops give false.
    return pictures.first()->rect().top() < texts.first()->rect().top();
}
