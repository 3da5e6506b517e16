// One spread as the page overview shows it: a left (or upper) page, a right
// (or lower) page and, for the cover spread, the middle page (the spine).
// A small value copied around; it owns and changes nothing. Sizes and
// positions are in the pages' own unit (tenths of a millimetre).
#pragma once

#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPagePropertiesPage.h"

#include <QPoint>
#include <QSize>

class ETPhotoFunPage;
class QMimeData;

class ETPhotoFunDoublePage
{
public:
    ETPhotoFunDoublePage(ETPhotoFunPage* left = nullptr, ETPhotoFunPage* right = nullptr,
                         ETPhotoFunPage* middle = nullptr);

    ETPhotoFunPage* left() const { return myLeft; }
    ETPhotoFunPage* right() const { return myRight; }
    ETPhotoFunPage* middle() const { return myMiddle; }

    // The pages that exist, in display order: left, middle, right.
    ETPhotoFunPageList pages() const;
    // Whether the document of the first page lays pages side by side; true without pages.
    bool isHorizontal() const;
    // The properties of the first page; those of no page (product type 0) without pages.
    ETPhotoFunPagePropertiesPage firstPageProperties() const;
    // The product kind of the first page; that of product type 0 without pages.
    int productKind() const;
    bool isCover() const;
    // Every page is a normal page (true without pages).
    bool isNormal() const;
    // Some page is an empty page or a hole page's back side.
    bool hasEmptyOrBacksidePage() const;
    bool hasContent() const;
    bool hasBackground(int sides) const;
    // The spread's size: widths added and the largest height when the pages
    // lie side by side, else the largest width and the heights added.
    QSize size() const;
    // The same from each page's display size for the flags.
    QSize size(int flags) const;
    // The page's top-left corner in the spread, always along the width;
    // (-1, -1) with a warning for a page of another spread.
    QPoint getPagePosition(ETPhotoFunPage* page) const;
    QPoint mapToDoublePage(ETPhotoFunPage* page, const QPoint& point) const;
    QPoint mapFromDoublePage(const QPoint& point, ETPhotoFunPage* page) const;
    // Whether the dragged data may be dropped on the spread: a dragged spread
    // ("reduzerazaze/doublepage") unless this is the cover or holds an empty
    // page or a hole back side; anything else when one page takes it.
    bool canDrop(const QMimeData* data) const;

private:
    template<typename SizeOf>
    QSize combinedSize(SizeOf sizeOf) const;

    ETPhotoFunPage* myLeft;
    ETPhotoFunPage* myRight;
    ETPhotoFunPage* myMiddle;
};
