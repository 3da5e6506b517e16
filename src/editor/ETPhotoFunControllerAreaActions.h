#pragma once

#include "ETPhotoFunAreaList.h"

#include <QColor>
#include <QCoreApplication>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTextBlockFormat>
#include <Qt>

#include <functional>

class ETAbstractDecoration;
class ETDecorationFading;
class ETFramePositionDialog;
class ETImage;
class ETPhotoFunArea;
class ETPhotoFunController;
class ETPhotoFunImageAbstract;
class ETPhotoFunPage;
class ETPhotoFunPosition;
class ETPhotoFunText;
class QFont;
class QWidget;

// The editor's work on the selected areas: the selection itself, new,
// cleared and deleted areas, their geometry (turning, moving, aligning,
// snapping to the grid, sizes, the frame position dialog), their picture
// content and the text commands. Each change is one undoable step of the
// undo manager. It keeps the selection (in selection order, its leading area
// first), the page of the last selection and the drag-swap's source area.
// The editor's controller owns it and sends its commands here.
class ETPhotoFunControllerAreaActions
{
    Q_DECLARE_TR_FUNCTIONS(ETPhotoFunController)

public:
    explicit ETPhotoFunControllerAreaActions(ETPhotoFunController& editor);

    // Grid snapping of one edge (left or top) with a grid of the step:
    // back to the line at or before it (one line further back when it lies
    // on a line), or on to the next line after it. Truncating division.
    static int snappedEdge(int edge, int step, bool back);
    // The position moved so that its extreme turned corner (modes 2 left,
    // 3 right, 6 top, 7 bottom of the frame position dialog) or its centre
    // (4 vertical, 5 horizontal) lies on the value; other modes keep it.
    static ETPhotoFunPosition alignedPosition(const ETPhotoFunPosition& position, int mode, double value);
    // Stored text size (the text areas' unit) of a size typed in points.
    static int storedTextSize(const QString& typed);
    // Whether new and moved areas snap to the help grid.
    static bool snapAfterChanges();
    // The action types of the canvas's context menu: the main list, the
    // alignment sub-menu (empty for one selected area) and the tail list;
    // 0 stands for a separator.
    struct ContextMenuLists
    {
        QList<int> main;
        QList<int> alignment;
        QList<int> tail;
    };
    ContextMenuLists contextMenuLists() const;
    // The editor's menu for the widget.
    void showContextMenu(QWidget* sender);

    // Whether every area of the list permits the edit operation (1 move,
    // 2 rotate, 3 resize, 4 delete, 5 add areas).
    static bool areasAllow(const ETPhotoFunAreaList& areas, int operation);
    // The selection adorner's results, each one undoable step.
    // "Mittelpunkte setzen": the areas' new centres.
    static void setAreaCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres);
    // "Mittelpunkte und Rotationen setzen": new centres and rotations.
    static void setAreaCentersAndRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
                                    const QList<int>& rotations);
    // "Bereiche ändern": the areas' new positions.
    static void setAreaPositions(const ETPhotoFunAreaList& areas, const QList<ETPhotoFunPosition>& positions);
    // "Zoom ändern": the pictures of the areas zoomed by 1 + amount or 1 - amount.
    static void zoomIn(const ETPhotoFunAreaList& areas, double amount);
    static void zoomOut(const ETPhotoFunAreaList& areas, double amount);
    // Called for every selected area after a mouse gesture on the selection:
    // offers to move an area reaching into the safety margin back inside.
    static void checkAreaNearEdge(ETPhotoFunArea* area);

    // Selection.
    // The areas selected on the canvas, in selection order.
    ETPhotoFunAreaList selectedAreas() const { return mySelectedAreas; }
    // Takes the selection over; a selection that is not empty notes the
    // editor's current page as the page of the last selection.
    void takeSelection(const ETPhotoFunAreaList& areas);
    // Forgets the selected areas (the page of the last selection stays).
    void clearSelection() { mySelectedAreas.clear(); }
    // Forgets the selection, its page and the drag-swap's source (the
    // document goes).
    void forgetDocument();
    void selectAllAreas();
    void selectAreas(ETPhotoFunAreaList areas, bool ensureVisible = false);
    bool selectionHasFilledPicture() const;
    bool selectionClearable() const;
    bool selectionPagesEditable() const;

    // New areas: the new area, null when no page takes one.
    ETPhotoFunArea* createArea(int type, const QString& text);
    // The same at the given place (a pasted frame keeps its size); a clipart
    // frame shows the clipart.
    ETPhotoFunArea* createAreaAt(int type, const QString& text, const ETPhotoFunPosition& position,
                                 ETAbstractDecoration* clipart = nullptr);
    void deleteArea(ETPhotoFunArea* area);
    void clearArea(ETPhotoFunArea* area);
    void clearOrDeleteAreas(ETPhotoFunAreaList areas);

    // Geometry of the selection, each one undo step.
    // Several areas turn together about their common centre, one about its own.
    void rotateSelection(int degrees);
    void rotateAreasByDegrees(int degrees);
    void rotateAreasAroundOwnCenter(int degrees);
    void rotateAreasTo(int degrees);
    void moveSelectedAreasBy(QPoint offset);
    void moveSelectedAreasToHorizontalPosition(double x);
    void moveSelectedAreasToVerticalPosition(double y);
    void snapToGrid(Qt::Alignment alignment);
    void alignSelectedAreas(Qt::AlignmentFlag flag);
    // Mode: ETFramePositionDialog::positionModeType.
    void alignSelectedAreasToTarget(int mode, double value);
    void resizeAreasTo(QSize size);
    void scaleAreasBy(double factor);
    // The frame position dialog for the selection (the prepared one, shown
    // by the caller, or one shown here); its accepted choices as editing steps.
    void runFramePositionDialog(ETFramePositionDialog* prepared);
    void applyFramePositionDialog(const ETFramePositionDialog& dialog);

    // Picture content.
    void zoomIn(double amount);
    void zoomOut(double amount);
    void editContent(ETPhotoFunArea* area);
    static void moveContent(ETPhotoFunArea* area, QPoint offset);
    static void setFading(ETPhotoFunArea* area, ETDecorationFading* fading);
    // The picture area a drag-swap started from; null when none.
    ETPhotoFunImageAbstract* swapSourceArea() const { return mySwapSourceArea; }
    void setSwapArea(ETPhotoFunImageAbstract* area) { mySwapSourceArea = area; }
    void swapImages(ETPhotoFunImageAbstract* source, ETPhotoFunImageAbstract* target);
    void setABKActionState(bool on);
    // Swaps the picture of the drag-swap's source area with the target's.
    void swapImages(ETPhotoFunImageAbstract* target);
    void findSimilarImages(ETPhotoFunArea* area);
    void findOnLeftHandSide(ETPhotoFunArea* area);
    // Shows where the picture is used in the product: the next page after
    // the spread shown that shows it (the first one when none follows), its
    // frame chosen.
    void findImageInBook(ETImage* image);
    void saveLayout(ETPhotoFunArea* area);

    // Text commands on the selected text areas.
    void setTextAlign(Qt::AlignmentFlag alignment);
    // The text controls follow the format at a text's cursor.
    void updateTextControls(QFont font, Qt::Alignment alignment);
    void updateTextControls(QFont font, Qt::Alignment alignment, QColor color);
    // The paragraph format a new empty text starts with (left aligned until
    // the editor's text controls are built).
    static QTextBlockFormat currentBlockFormat();
    QColor currentTextBGColor() const;
    // The colour of a colour command: the given one (grey on a grey-scale
    // product) or, without one, the colour button's of the action.
    QColor commandColour(const QColor* given, int actionType);
    QList<ETPhotoFunText*> selectedTextAreas() const;
    // Whether the area is a text being typed.
    static bool textHasFocus(ETPhotoFunArea* area);
    // Whether a format chosen for the text goes onto all of its letters: the
    // text is selected as a frame only, neither typed into nor with letters
    // chosen in it (a menu or a tool box took the keyboard from it).
    static bool formatsWholeText(ETPhotoFunText* text);
    // The size the text tools show for the texts (in the texts' own unit):
    // of one text with letters the size of its marked letters, of the
    // letters at its cursor while it is typed into, else of its first
    // letter; for an empty text, several texts or none the editor's text
    // size, which new letters take.
    int shownTextSize(const QList<ETPhotoFunText*>& texts) const;
    // The page that holds the area: an area's position names the first page
    // of its spread, the page that holds it may be another page of it.
    static ETPhotoFunPage* pageHoldingArea(ETPhotoFunArea* area);
    // The page the area lies on as the user sees it (the page holding most
    // of it); the page holding it when its position names none.
    static ETPhotoFunPage* pageShowingArea(ETPhotoFunArea* area);

    // Resizable, and not on a cover, foil, cromolinen, leather or extra hole page.
    static bool mayResize(ETPhotoFunArea* area);

private:
    void rotateSingleArea(int degrees);
    void moveSelectedCentres(const std::function<QPoint(ETPhotoFunArea*)>& newCentre);
    // Every resizable selected area takes the size given for its position, around its centre; one step.
    void resizeSelectedAreas(const std::function<QSize(const ETPhotoFunPosition&)>& newSize);

    ETPhotoFunController& myEditor;
    ETPhotoFunAreaList mySelectedAreas;
    // New texts go to the page of the last selection when the spread shows it.
    ETPhotoFunPage* myLastSelectionPage = nullptr;
    ETPhotoFunImageAbstract* mySwapSourceArea = nullptr;
    // The icons of the lab correction action (on and off).
    QIcon myAbkOffIcon;
    QIcon myAbkOnIcon;
};
