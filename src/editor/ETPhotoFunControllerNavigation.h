#pragma once

#include <QModelIndex>

class ETFotoBookPageBundle;
class ETGraphicsPagesView;
class ETPhotoFunArea;
class ETPhotoFunController;
class ETPhotoFunDoublePage;
class ETPhotoFunDoublePageListModel;
class ETPhotoFunPageListModel;
class ETZoomScrollArea;
class QItemSelectionModel;

// Which spread the editor shows: the spread overview's current row, going
// to a spread, a page's or an area's spread, following the overview's
// selection and the page list's new spreads, and the view's turn and zoom.
// It keeps the spread overview with its selection, the spread shown, the
// turn of the display and the canvas's view and zoom area. The editor's
// controller owns it.
class ETPhotoFunControllerNavigation
{
public:
    explicit ETPhotoFunControllerNavigation(ETPhotoFunController& editor);

    // Makes the spread overview over the page list and its selection (both
    // children of the editor's controller); the selection's current row
    // follows into currentPageNumberChanged().
    void makeSpreads(ETPhotoFunPageListModel* pages);
    // The spread overview and its selection (whose current row is the spread shown).
    ETPhotoFunDoublePageListModel* spreadModel() const { return mySpreadModel; }
    QItemSelectionModel* spreadSelection() const { return mySpreadSelection; }
    // The number of spreads of the overview.
    int spreadCount() const;
    // The spread the canvas shows (null until one became current).
    ETFotoBookPageBundle* activeBundle() const { return myActiveBundle; }
    // Views let go of the spread shown (its document goes): none is active.
    void forgetActiveBundle();
    // The stored turn of the display (degrees); a new document starts unturned.
    int displayRotation() const { return myDisplayRotation; }
    void clearDisplayRotation() { myDisplayRotation = 0; }
    // The canvas's view and the zoom area (kept, not owned).
    ETGraphicsPagesView* graphicsView() const { return myView; }
    void setGraphicsView(ETGraphicsPagesView* view) { myView = view; }
    void setZoomScrollArea(ETZoomScrollArea* area) { myZoomScrollArea = area; }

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
    ETPhotoFunDoublePageListModel* mySpreadModel = nullptr;
    QItemSelectionModel* mySpreadSelection = nullptr;
    // The spread the canvas shows: the page list's spread of the current
    // row's first page (followActiveSpread() after the page list formed its
    // spreads anew, which deletes spreads whose pages changed).
    ETFotoBookPageBundle* myActiveBundle = nullptr;
    int myDisplayRotation = 0;
    ETGraphicsPagesView* myView = nullptr;
    ETZoomScrollArea* myZoomScrollArea = nullptr;
};
