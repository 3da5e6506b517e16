#pragma once

#include <QModelIndex>

class ETFotoBookPageBundle;
class ETPhotoFunArea;
class ETPhotoFunController;
class ETPhotoFunDoublePage;

// Which spread the editor shows: the spread overview's current row, going
// to a spread, a page's or an area's spread, following the overview's
// selection and the page list's new spreads, and the view's turn and zoom.
// The editor's controller owns it.
class ETPhotoFunControllerNavigation
{
public:
    explicit ETPhotoFunControllerNavigation(ETPhotoFunController& editor);

    // The current row of the spread overview (-1 without one).
    int currentDoublePageRow() const;
    // The spread at the current row.
    ETPhotoFunDoublePage currentDoublePage() const;
    // Shows spread n (row of the spread overview) when 0 <= n < spreads:
    // makes it current, refreshes the actions and lets the background save
    // start its timer.
    void gotoDoublePage(int index);
    void gotoDoublePage(const ETPhotoFunDoublePage& spread);
    void gotoPageBundle(ETFotoBookPageBundle* bundle);
    void gotoArea(const ETPhotoFunArea* area);
    void gotoPage(int index);
    // Follows the spread selection's current row.
    void currentPageNumberChanged(const QModelIndex& current, const QModelIndex& previous);
    void currentDoublePageChanged(const QModelIndex& current, const QModelIndex& previous);
    // After the page list formed its spreads anew (which deletes spreads
    // whose pages changed): the spread of the current row's first page.
    void followActiveSpread();
    // The rotation shown for the first visible page and the stored rotation.
    int shownRotation() const;
    void setDisplayRotation(int degrees = 0);
    void setEditorZoomFactor(int percent);

private:
    ETPhotoFunController& myEditor;
};
