#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTextBlockFormat>
#include <Qt>

class ETDecorationClipart;
class ETDecorationFading;
class ETFotoBookPageBundle;
class ETImageList;
class ETPhotoFunArea;
class ETPhotoFunAreaList;
class ETPhotoFunImageAbstract;
class ETPhotoFunModel;
class ETPhotoFunPage;
class ETPhotoFunPosition;
class ETTemplateList;
class QFont;
class QMimeData;
class QWidget;

// What the canvas's items, backgrounds, scene and selection adorner ask of
// the editor: the selection and its menu, the adorner's undoable results,
// drops on areas and pages, editing a picture's or calendar's content, the
// settings and commands of a text being typed. The editor installs its
// access at the program start (tests through their shared set-up); until
// one is installed the canvas shows what it is given and changes nothing:
// every request is refused, every command does nothing.
class ETCanvasEditorAccess
{
public:
    virtual ~ETCanvasEditorAccess();

    // ---- Selection and menus
    // The canvas hands over a selection, its leading area first.
    virtual void setSelectedAreas(const ETPhotoFunAreaList& areas) = 0;
    // The editor's menu for the widget.
    virtual void showContextMenu(QWidget* widget) = 0;
    // The area the editor works on; null when none.
    virtual ETPhotoFunArea* currentArea() = 0;
    // Whether every area of the list permits the edit operation (1 move,
    // 2 rotate, 3 resize, 4 delete, 5 add areas).
    virtual bool areasAllow(const ETPhotoFunAreaList& areas, int operation) = 0;
    // Clears the selected areas' content, or deletes the empty ones.
    virtual void clearOrDeleteAreas() = 0;
    // Shows the spread of the page.
    virtual void gotoPage(ETPhotoFunPage* page) = 0;

    // ---- The selection adorner
    // The document open in the editor and the spread it shows; null when none.
    virtual ETPhotoFunModel* currentModel() = 0;
    virtual ETFotoBookPageBundle* activePageBundle() = 0;
    // Each one undoable step.
    virtual void setAreaCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres) = 0;
    virtual void setAreaCentersAndRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
                                            const QList<int>& rotations) = 0;
    virtual void setAreaPositions(const ETPhotoFunAreaList& areas, const QList<ETPhotoFunPosition>& positions) = 0;
    virtual void zoomIn(const ETPhotoFunAreaList& areas, double amount) = 0;
    virtual void zoomOut(const ETPhotoFunAreaList& areas, double amount) = 0;
    // Called for every selected area after a mouse gesture on the selection.
    virtual void checkAreaNearEdge(ETPhotoFunArea* area) = 0;
    // A mouse gesture (moving, resizing or turning the selection, dragging a
    // picture in its frame) begins and ends: its steps make one entry of
    // the editor's history, apart from the entries before and after it.
    virtual void beginGesture() = 0;
    virtual void endGesture() = 0;

    // ---- Pictures and drops
    virtual bool canDropOnArea(ETPhotoFunArea* area, const QMimeData* data) = 0;
    virtual void dropImagesOnArea(ETPhotoFunArea* area, const ETImageList& images) = 0;
    virtual void setFading(ETPhotoFunArea* area, ETDecorationFading* fading) = 0;
    virtual void moveContent(ETPhotoFunArea* area, QPoint offset) = 0;
    virtual void swapImages(ETPhotoFunImageAbstract* source, ETPhotoFunImageAbstract* target) = 0;
    // The picture area a drag-swap started from; null when none.
    virtual ETPhotoFunImageAbstract* swapSourceArea() = 0;
    virtual bool canDropOnPage(const ETPhotoFunPosition& position, const QMimeData* data) = 0;
    virtual void dropImagesOnPage(const ETPhotoFunPosition& position, const ETImageList& images) = 0;
    virtual void dropTemplatesOnPage(const ETPhotoFunPosition& position, const ETTemplateList& templates) = 0;
    virtual void dropClipartOnPage(const ETPhotoFunPosition& position, ETDecorationClipart* clipart) = 0;
    // "Inhalt bearbeiten" on the area, one undoable step.
    virtual void editContent(ETPhotoFunArea* area) = 0;

    // ---- Texts
    // The settings a new empty text takes.
    virtual QColor currentTextColor() = 0;
    virtual QString fontFamily() = 0;
    virtual QTextBlockFormat currentBlockFormat() = 0;
    // The text controls follow the format at a text's cursor.
    virtual void updateTextControls(const QFont& font, Qt::Alignment alignment, const QColor& color) = 0;
    // Pasted HTML as the editor accepts it.
    virtual QString cleanPastedHtml(const QString& html) = 0;
    // A text takes the keyboard and gives it back: each spell of typing
    // becomes one step of the editor's history.
    virtual void beginTyping(ETPhotoFunArea* area) = 0;
    virtual void endTyping(ETPhotoFunArea* area) = 0;
    // The editor's history, while no text takes undo and redo, and when the
    // text typed into has nothing of its own to take back or bring back.
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual bool canUndo() = 0;
    virtual bool canRedo() = 0;

    // The installed access, or one without editor.
    static ETCanvasEditorAccess* instance();
    // Installs the access (the caller keeps ownership); null gives the one without editor back.
    static void install(ETCanvasEditorAccess* access);
};
