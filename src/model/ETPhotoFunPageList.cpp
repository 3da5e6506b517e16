/*
 * Settles yes-or-no questions about a group of pages at the first page that decides them, and
 * gathers the areas of the whole group. An empty list counts as all normal and all empty, but has
 * no background.
 */
#include "ETPhotoFunPageList.h"

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"

bool ETPhotoFunPageList::allNormalPages() const
{
    for (const ETPhotoFunPage* page : *this) {
        if (!page->isNormalPage())
            return false;
    }
    return true;
}

bool ETPhotoFunPageList::allPagesEmpty() const
{
    for (const ETPhotoFunPage* page : *this) {
        if (!page->areas().filterByContent(2).isEmpty() || page->hasBackground(500))
            return false;
    }
    return true;
}

ETPhotoFunAreaList ETPhotoFunPageList::areas(unsigned int typeMask) const
{
    ETPhotoFunAreaList result;
    for (const ETPhotoFunPage* page : *this)
        result.append(page->areas().filterByType(typeMask));
    return result;
}

bool ETPhotoFunPageList::hasBackground(int mask) const
{
    for (const ETPhotoFunPage* page : *this) {
        // Null entries are skipped here only; the other methods need a page in every entry.
        if (page && page->hasBackground(mask))
            return true;
    }
    return false;
}
