/*
 * Answers the canvas's requests by handing each one on, and keeps no state of its own. Requests
 * about the selection, pages and document go to the controller that editor() returns or to one of
 * its helpers, several changes to areas are calls on the helper class itself, and gestures and
 * content edits go to ETUndoManager. Results come straight back to the caller, but drops of
 * pictures and layouts are handed to ETAfterDrop to run later. The canvas reaches this object
 * through ETCanvasEditorAccess once install() has run.
 */
#include "ETPhotoFunCanvasEditorAccess.h"

#include "ETAfterDrop.h"
#include "ETImageList.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerClipboard.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunControllerDrops.h"
#include "ETPhotoFunControllerLayout.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETTemplateList.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QFont>
#include <QRectF>

namespace {

// Asks for the controller anew at each call and keeps no pointer, so one put in place by
// setInstanceForTesting() takes effect from the next request on. The first call may make the
// controller, and on the GUI thread it also runs the builder set for its first use.
ETPhotoFunController* editor()
{
    return ETPhotoFunController::instance();
}

} // namespace

void ETPhotoFunCanvasEditorAccess::setSelectedAreas(const ETPhotoFunAreaList& areas)
{
    // The controller leaves its rectangle parameter unused, so the empty QRectF loses nothing. It
    // refreshes the editing actions after taking the selection, for an empty list too.
    editor()->setSelectedAreas(areas, QRectF());
}

void ETPhotoFunCanvasEditorAccess::showContextMenu(QWidget* widget) { editor()->areaActions()->showContextMenu(widget); }
ETPhotoFunArea* ETPhotoFunCanvasEditorAccess::currentArea() { return editor()->currentArea(); }

bool ETPhotoFunCanvasEditorAccess::areasAllow(const ETPhotoFunAreaList& areas, int operation)
{
    return ETPhotoFunControllerAreaActions::areasAllow(areas, operation);
}

void ETPhotoFunCanvasEditorAccess::clearOrDeleteAreas() { editor()->commands()->clearOrDeleteAreas(); }
// The controller turns to the spread that holds the page, so either page of one spread leads to
// the same view. A null page moves nothing.
void ETPhotoFunCanvasEditorAccess::gotoPage(ETPhotoFunPage* page) { editor()->gotoPage(page); }
ETPhotoFunModel* ETPhotoFunCanvasEditorAccess::currentModel() { return editor()->photoFunModel(); }
ETFotoBookPageBundle* ETPhotoFunCanvasEditorAccess::activePageBundle() { return editor()->activeBundle(); }

void ETPhotoFunCanvasEditorAccess::setAreaCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres)
{
    ETPhotoFunControllerAreaActions::setAreaCenters(areas, centres);
}

void ETPhotoFunCanvasEditorAccess::setAreaCentersAndRotations(const ETPhotoFunAreaList& areas,
                                                              const QList<QPoint>& centres,
                                                              const QList<int>& rotations)
{
    // The three lists go through unchanged, so how areas, centres and rotations are matched up is
    // settled in the area actions.
    ETPhotoFunControllerAreaActions::setAreaCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunCanvasEditorAccess::setAreaPositions(const ETPhotoFunAreaList& areas,
                                                    const QList<ETPhotoFunPosition>& positions)
{
    ETPhotoFunControllerAreaActions::setAreaPositions(areas, positions);
}

void ETPhotoFunCanvasEditorAccess::zoomIn(const ETPhotoFunAreaList& areas, double amount)
{
    ETPhotoFunControllerAreaActions::zoomIn(areas, amount);
}

void ETPhotoFunCanvasEditorAccess::zoomOut(const ETPhotoFunAreaList& areas, double amount)
{
    ETPhotoFunControllerAreaActions::zoomOut(areas, amount);
}

void ETPhotoFunCanvasEditorAccess::checkAreaNearEdge(ETPhotoFunArea* area) { ETPhotoFunControllerAreaActions::checkAreaNearEdge(area); }

bool ETPhotoFunCanvasEditorAccess::canDropOnArea(ETPhotoFunArea* area, const QMimeData* data)
{
    return editor()->drops()->canDropOnArea(area, data);
}

// Drops of pictures and layouts may ask the user (an edited picture's
// correction, pages to add, pages to overwrite): they run once the drop has
// been delivered, when the drag no longer holds the pointer.
void ETPhotoFunCanvasEditorAccess::dropImagesOnArea(ETPhotoFunArea* area, const ETImageList& images)
{
    // The lambda runs after this call has returned, so it holds its own copy of the list and not
    // the caller's reference. The area is held as a bare pointer. editor() is asked inside, so the
    // drop reaches the controller in place at that later moment.
    ETAfterDrop::run(area, [area, images] { editor()->drops()->dropImagesOnArea(area, images); });
}

void ETPhotoFunCanvasEditorAccess::setFading(ETPhotoFunArea* area, ETDecorationFading* fading)
{
    ETPhotoFunControllerAreaActions::setFading(area, fading);
}

void ETPhotoFunCanvasEditorAccess::moveContent(ETPhotoFunArea* area, QPoint offset)
{
    ETPhotoFunControllerAreaActions::moveContent(area, offset);
}

void ETPhotoFunCanvasEditorAccess::swapImages(ETPhotoFunImageAbstract* source, ETPhotoFunImageAbstract* target)
{
    editor()->areaActions()->swapImages(source, target);
}

ETPhotoFunImageAbstract* ETPhotoFunCanvasEditorAccess::swapSourceArea() { return editor()->areaActions()->swapSourceArea(); }

bool ETPhotoFunCanvasEditorAccess::canDropOnPage(const ETPhotoFunPosition& position, const QMimeData* data)
{
    return editor()->drops()->canDropOnPage(position, data);
}

void ETPhotoFunCanvasEditorAccess::dropImagesOnPage(const ETPhotoFunPosition& position, const ETImageList& images)
{
    // The position is copied into the lambda along with the pictures, while its page is read now,
    // for run().
    ETAfterDrop::run(position.page(), [position, images] {
        editor()->drops()->handleImageListDropEventOnPage(position, images);
    });
}

void ETPhotoFunCanvasEditorAccess::dropTemplatesOnPage(const ETPhotoFunPosition& position,
                                                       const ETTemplateList& templates)
{
    ETAfterDrop::run(position.page(), [position, templates] {
        // Layouts go to the layout helper, not to drops() as pictures and cliparts do.
        editor()->layout()->dropTemplatesOnPage(position, templates);
    });
}

void ETPhotoFunCanvasEditorAccess::dropClipartOnPage(const ETPhotoFunPosition& position,
                                                     ETDecorationClipart* clipart)
{
    // Not put off as pictures and layouts are: the clipart is handed on before this call returns.
    editor()->drops()->dropClipartOnPage(position, clipart);
}

void ETPhotoFunCanvasEditorAccess::editContent(ETPhotoFunArea* area) { ETUndoManager::instance()->editContent(area); }
QColor ETPhotoFunCanvasEditorAccess::currentTextColor() { return editor()->textSettings()->currentTextColor(); }
QString ETPhotoFunCanvasEditorAccess::fontFamily() { return editor()->textSettings()->fontFamily(); }
QTextBlockFormat ETPhotoFunCanvasEditorAccess::currentBlockFormat() { return ETPhotoFunControllerAreaActions::currentBlockFormat(); }

void ETPhotoFunCanvasEditorAccess::updateTextControls(const QFont& font, Qt::Alignment alignment,
                                                      const QColor& color)
{
    editor()->areaActions()->updateTextControls(font, alignment, color);
}

QString ETPhotoFunCanvasEditorAccess::cleanPastedHtml(const QString& html) { return ETPhotoFunControllerClipboard::cleanPastedHtml(html); }
// Opens a run on the undo stack that endGesture() closes, so the two calls belong in pairs, also
// when a gesture is broken off.
void ETPhotoFunCanvasEditorAccess::beginGesture() { ETUndoManager::instance()->undoStack()->beginRun(); }
void ETPhotoFunCanvasEditorAccess::endGesture() { ETUndoManager::instance()->undoStack()->endRun(); }
void ETPhotoFunCanvasEditorAccess::beginTyping(ETPhotoFunArea* area) { editor()->beginTyping(area); }
void ETPhotoFunCanvasEditorAccess::endTyping(ETPhotoFunArea* area) { editor()->endTyping(area); }
void ETPhotoFunCanvasEditorAccess::undo() { editor()->undo(); }
void ETPhotoFunCanvasEditorAccess::redo() { editor()->redo(); }
bool ETPhotoFunCanvasEditorAccess::canUndo() { return ETUndoManager::instance()->canUndo(); }
bool ETPhotoFunCanvasEditorAccess::canRedo() { return ETUndoManager::instance()->canRedo(); }

void ETPhotoFunCanvasEditorAccess::install()
{
    // Made on the first call and kept in static storage, so the pointer handed over stays valid
    // after this function returns. A second call hands over the same object. The controller is not
    // asked for here.
    static ETPhotoFunCanvasEditorAccess access;
    ETCanvasEditorAccess::install(&access);
}
