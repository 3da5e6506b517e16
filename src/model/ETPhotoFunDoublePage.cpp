/*
 * Answers questions about a spread of up to three pages by combining what the pages themselves
 * report. The yes-or-no queries start from pages(), which leaves out absent pages, and then trust
 * the first page or ask whether one or all of them meet a condition. Sizes are folded over the
 * three slots by combinedSize(); positions and the two mapping methods come from the usable widths
 * of the slots before a page. The pages are held as plain pointers and must outlive the spread.
 */
#include "ETPhotoFunDoublePage.h"

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductType.h"

#include <QDebug>
#include <QMimeData>

#include <algorithm>

ETPhotoFunDoublePage::ETPhotoFunDoublePage(ETPhotoFunPage* left, ETPhotoFunPage* right, ETPhotoFunPage* middle)
    : myLeft(left), myRight(right), myMiddle(middle)
{
}

ETPhotoFunPageList ETPhotoFunDoublePage::pages() const
{
    ETPhotoFunPageList list;
    // The constructor takes the middle page last, but here it comes second, so first() yields the
    // left page or else the next one present.
    for (ETPhotoFunPage* page : {myLeft, myMiddle, myRight}) {
        if (page)
            list.append(page);
    }
    return list;
}

bool ETPhotoFunDoublePage::isHorizontal() const
{
    const ETPhotoFunPageList all = pages();
    // Emptiness is tested before first(), which needs a non-empty list.
    if (all.isEmpty() || !all.first()->model())
        return true;
    return all.first()->model()->horizontalPages();
}

ETPhotoFunPagePropertiesPage ETPhotoFunDoublePage::firstPageProperties() const
{
    const ETPhotoFunPageList all = pages();
    return all.isEmpty() ? ETPhotoFunPagePropertiesPage(nullptr) : all.first()->properties();
}

int ETPhotoFunDoublePage::productKind() const
{
    return firstPageProperties().productKind();
}

bool ETPhotoFunDoublePage::isCover() const
{
    const ETPhotoFunPageList all = pages();
    // any_of gives false for an empty list, so a spread without pages is no cover.
    return std::any_of(all.cbegin(), all.cend(), [](ETPhotoFunPage* page) { return page->isCover(); });
}

bool ETPhotoFunDoublePage::isNormal() const
{
    const ETPhotoFunPageList all = pages();
    return std::all_of(all.cbegin(), all.cend(), [](ETPhotoFunPage* page) { return page->isNormalPage(); });
}

bool ETPhotoFunDoublePage::hasEmptyOrBacksidePage() const
{
    const ETPhotoFunPageList all = pages();
    return std::any_of(all.cbegin(), all.cend(), [](ETPhotoFunPage* page) {
        return page->type() == EMPTYPAGE || page->type() == HOLEPAGEBACKSIDE;
    });
}

bool ETPhotoFunDoublePage::hasContent() const
{
    const ETPhotoFunPageList all = pages();
    return std::any_of(all.cbegin(), all.cend(), [](ETPhotoFunPage* page) { return page->hasContent(); });
}

bool ETPhotoFunDoublePage::hasBackground(int sides) const
{
    const ETPhotoFunPageList all = pages();
    return std::any_of(all.cbegin(), all.cend(), [sides](ETPhotoFunPage* page) { return page->hasBackground(sides); });
}

template<typename SizeOf>
QSize ETPhotoFunDoublePage::combinedSize(SizeOf sizeOf) const
{
    const bool horizontal = isHorizontal();
    QSize total(0, 0);
    for (ETPhotoFunPage* page : {myLeft, myMiddle, myRight}) {
        // An absent page counts as 0 x 0 and changes neither sum nor maximum. Pages of 2100 x 2970
        // and 2100 x 2900 give 4200 x 2970 side by side and 2100 x 5870 stacked.
        const QSize size = page ? sizeOf(page) : QSize(0, 0);
        if (horizontal)
            total = QSize(total.width() + size.width(), std::max(total.height(), size.height()));
        else
            total = QSize(std::max(total.width(), size.width()), total.height() + size.height());
    }
    return total;
}

QSize ETPhotoFunDoublePage::size() const
{
    return combinedSize([](ETPhotoFunPage* page) { return page->usableSize(); });
}

QSize ETPhotoFunDoublePage::size(int flags) const
{
    return combinedSize([flags](ETPhotoFunPage* page) { return ETPhotoFunPageDisplay(*page).displaySize(flags); });
}

QPoint ETPhotoFunDoublePage::getPagePosition(ETPhotoFunPage* page) const
{
    const int leftWidth = myLeft ? myLeft->usableSize().width() : 0;
    const int middleWidth = myMiddle ? myMiddle->usableSize().width() : 0;
    // The null test keeps a null argument from matching an empty slot. With a left page 2100 wide
    // and a middle page 100 wide, the right page starts at x 2200.
    if (page && page == myLeft)
        return QPoint(0, 0);
    if (page && page == myMiddle)
        return QPoint(leftWidth, 0);
    if (page && page == myRight)
        return QPoint(leftWidth + middleWidth, 0);
    qWarning("Fehler bei QPoint ETPhotoFunDoublePage::getPagePosition!");
    return QPoint(-1, -1);
}

QPoint ETPhotoFunDoublePage::mapToDoublePage(ETPhotoFunPage* page, const QPoint& point) const
{
    return point + getPagePosition(page);
}

QPoint ETPhotoFunDoublePage::mapFromDoublePage(const QPoint& point, ETPhotoFunPage* page) const
{
    // Undoes mapToDoublePage() for the same page: with the page at x 2200, the spread's (2300, 50)
    // becomes (100, 50).
    return point - getPagePosition(page);
}

bool ETPhotoFunDoublePage::canDrop(const QMimeData* data) const
{
    if (!data)
        return false;
    // A dragged spread is decided here alone, without asking the pages' models.
    if (data->hasFormat(QStringLiteral("reduzerazaze/doublepage")))
        return !isCover() && !hasEmptyOrBacksidePage();
    for (ETPhotoFunPage* page : pages()) {
        ETPhotoFunPageListModel* model = page->model();
        if (model && model->canDropMimeData(model->indexOf(page), data, ETPhotoFunAreaList()))
            return true;
    }
    return false;
}
