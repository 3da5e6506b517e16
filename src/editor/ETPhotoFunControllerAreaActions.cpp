/*
 * Carries out what the user does to the selected frames, pictures and texts: create, delete, turn,
 * move, align, resize, zoom, search and swap. Changes to the document mostly follow one path: read
 * the selection, work out new centres, angles or positions as lists parallel to it, and hand them
 * to the undo manager, which makes them undoable. Positions belong to a page, so work that spans a
 * spread converts to the coordinates of its first page. The class keeps the selection, the page of
 * the last selection and the source of a picture swap between calls, and forgetDocument must clear
 * them when the document changes. The text methods also keep the font and alignment controls in
 * step with the cursor.
 */
#include "ETPhotoFunControllerAreaActions.h"

#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETAutoLayoutAccess.h"
#include "ETColorSelectionButton.h"
#include "ETConfigEditor.h"
#include "ETDecorationFading.h"
#include "ETDockWidgetManager.h"
#include "ETFilterController.h"
#include "ETFotoBookPageBundle.h"
#include "ETFramePositionDialog.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETLeftSideController.h"
#include "ETLogInfo.h"
#include "ETMacroListOfCommands.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunMargins.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETRequesterAnswerSource.h"
#include "ETRequesterController.h"
#include "ETTemplateRegistry.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "ETUserTemplateHandler.h"

#include <QAction>
#include <QColor>
#include <QCursor>
#include <QDebug>
#include <QDialog>
#include <QFont>
#include <QFontInfo>
#include <QGraphicsItem>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

// The two icons are read once here from the resource directory and kept, so setABKActionState can
// switch between them without reading them again.
ETPhotoFunControllerAreaActions::ETPhotoFunControllerAreaActions(ETPhotoFunController& editor)
    : myEditor(editor),
      myAbkOffIcon(ETPlatformIndependent::instance()->resourceDir() + QStringLiteral("/icons/editor/icon_abk_off.png")),
      myAbkOnIcon(ETPlatformIndependent::instance()->resourceDir() + QStringLiteral("/icons/editor/icon_abk_on.png"))
{
}

// An empty selection clears the list but leaves the last selection page as it is. createArea
// relies on that to put a new text on the page the user last worked on, even after a click into
// empty space has dropped the selection.
void ETPhotoFunControllerAreaActions::takeSelection(const ETPhotoFunAreaList& areas)
{
    mySelectedAreas = areas;
    if (!areas.isEmpty())
        myLastSelectionPage = myEditor.currentPage();
}

// All three refer to objects of the document being left. If they stayed, a later swapImages or
// createArea would work with areas and pages that no longer belong to the editor.
void ETPhotoFunControllerAreaActions::forgetDocument()
{
    mySelectedAreas.clear();
    myLastSelectionPage = nullptr;
    mySwapSourceArea = nullptr;
}

// Finds the next grid line before or after an edge. With a step of 50, an edge at 120 goes to 100
// when back is set and to 150 otherwise. An edge already on a line moves a full step, so 100 goes
// to 50 or 150 and repeated commands keep moving. A step of zero or less returns the edge
// unchanged, which also avoids the division by zero.
int ETPhotoFunControllerAreaActions::snappedEdge(int edge, int step, bool back)
{
    if (step <= 0)
        return edge;
    const int line = (edge / step) * step;
    if (back)
        return line != edge ? line : edge - step;
    return step + line;
}

// Shifts a position so that one of its lines meets value. Modes 2 and 3 take the leftmost and
// rightmost corner, 6 and 7 the top and bottom one, 4 and 5 the centre's y and x. Other modes
// return the position as it came. Corners are taken after rotation, so a turned frame is aligned
// by its outermost tip.
ETPhotoFunPosition ETPhotoFunControllerAreaActions::alignedPosition(const ETPhotoFunPosition& position, int mode, double value)
{
    ETPhotoFunPosition aligned = position;
    if (mode == 4 || mode == 5) {
        const QPoint centre = position.center();
        // The fraction of the target is cut off. In mode 4, a centre at y 200 and a value of 350.7
        // give a target of 350 and a shift of 150 downwards, with x unchanged.
        const int target = int(value);
        aligned.translate(mode == 4 ? QPoint(0, target - centre.y()) : QPoint(target - centre.x(), 0));
        return aligned;
    }
    if (mode != 2 && mode != 3 && mode != 6 && mode != 7)
        return aligned;
    // The corners in the order that decides ties.
    const QPointF corners[4] = {position.rotatedTopLeft(), position.rotatedTopRight(), position.rotatedBottomRight(),
                                position.rotatedBottomLeft()};
    const bool horizontal = mode == 2 || mode == 3;
    const bool smallest = mode == 2 || mode == 6;
    int chosen = 0;
    for (int i = 1; i < 4; ++i) {
        // Coordinates are compared as whole numbers and strictly, so corners at 100.2 and 100.7
        // tie and the earlier one stays. For an unturned frame, mode 2 therefore keeps the top
        // left corner and mode 3 the top right one.
        const int candidate = int(horizontal ? corners[i].x() : corners[i].y());
        const int best = int(horizontal ? corners[chosen].x() : corners[chosen].y());
        if (smallest ? candidate < best : candidate > best)
            chosen = i;
    }
    // Only the aligned coordinate is replaced. If the rotated corners have x values 120, 300, 280
    // and 100, mode 2 with value 50 picks the bottom left corner and sends it to x 50 at its old
    // y.
    QPointF target = corners[chosen];
    if (horizontal)
        target.setX(value);
    else
        target.setY(value);
    switch (chosen) {
    case 0:
        aligned.moveRotatedTopLeft(target);
        break;
    case 1:
        aligned.moveRotatedTopRight(target);
        break;
    case 2:
        aligned.moveRotatedBottomRight(target);
        break;
    default:
        aligned.moveRotatedBottomLeft(target);
        break;
    }
    return aligned;
}

// The product is cut to a whole number: "12" gives 28.32 and is stored as 28. Input that is not an
// unsigned number, such as "-5" or "abc", makes toUInt return 0 and so gives 0.
int ETPhotoFunControllerAreaActions::storedTextSize(const QString& typed)
{
    return int(typed.toUInt() * 2.36);
}

// Only puts together the lists of action types; showContextMenu builds the menu from them. The
// alignment list stays empty unless at least two areas are selected, and an empty list means no
// submenu.
ETPhotoFunControllerAreaActions::ContextMenuLists ETPhotoFunControllerAreaActions::contextMenuLists() const
{
    ETActionRegistry* registry = ETActionRegistry::instance();
    ContextMenuLists lists;
    lists.main << registry->actionTypes(1) << 0 << registry->actionTypes(3) << 0 << 68 << 148 << 149 << 66
               << registry->actionTypes(6);
    if (selectedAreas().size() > 1)
        lists.alignment = {20, 21, 22, 23, 138, 139};
    lists.tail << 0;
    if (!ETAppearanceConfig::instance()->isWhiteLabelAssistant())
        lists.tail << 41;
    lists.tail << 37;
    return lists;
}

// The area type must be exactly TEXTAREA and the object an ETPhotoFunText. Other areas in a mixed
// selection are passed over, so text commands apply to the texts among them.
QList<ETPhotoFunText*> ETPhotoFunControllerAreaActions::selectedTextAreas() const
{
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunArea* area : selectedAreas()) {
        if (area && area->areaType() == TEXTAREA) {
            if (auto* text = qobject_cast<ETPhotoFunText*>(area))
                texts.append(text);
        }
    }
    return texts;
}

bool ETPhotoFunControllerAreaActions::textHasFocus(ETPhotoFunArea* area)
{
    auto* text = qobject_cast<ETPhotoFunText*>(area);
    return text && text->textItem() && text->textItem()->hasFocus();
}

// True when a format should apply to the entire text: nobody is typing in it and no letters are
// marked. A text without a graphics item can have neither cursor nor marking and counts as whole.
bool ETPhotoFunControllerAreaActions::formatsWholeText(ETPhotoFunText* text)
{
    if (!text || textHasFocus(text))
        return false;
    ETGraphicsItemText* item = text->textItem();
    return !item || !item->textCursor().hasSelection();
}

// A size can be read only from a single text with content. For no text, several texts or an empty
// one, the size set in the editor is returned instead.
int ETPhotoFunControllerAreaActions::shownTextSize(const QList<ETPhotoFunText*>& texts) const
{
    const int editorSize = myEditor.textSettings()->fontSize();
    ETPhotoFunText* text = texts.size() == 1 ? texts.first() : nullptr;
    QTextDocument* document = text ? text->document() : nullptr;
    if (!document || document->isEmpty())
        return editorSize;
    ETGraphicsItemText* item = text->textItem();
    QTextCharFormat letters;
    // While the text has the focus or a marking, its own cursor tells the format. Otherwise a
    // fresh cursor is used, which stands at the start of the document, so the first letters
    // decide.
    if (item && (textHasFocus(text) || item->textCursor().hasSelection()))
        letters = item->textCursor().charFormat();
    else
        letters = QTextCursor(document).charFormat();
    // fontPointSize is 0 when the format sets no size, and the document's default font steps in.
    // That font reports -1 if it was given in pixels, hence the second test before rounding; 11.5
    // is shown as 12.
    const qreal size = letters.fontPointSize() > 0 ? letters.fontPointSize() : document->defaultFont().pointSizeF();
    return size > 0 ? qRound(size) : editorSize;
}

bool ETPhotoFunControllerAreaActions::mayResize(ETPhotoFunArea* area)
{
    if (!area || !area->isResizable())
        return false;
    // Covers, foils, cromolinen, leather and extra hole pages keep their frames' sizes.
    ETPhotoFunPage* page = pageHoldingArea(area);
    // An area on no page is bound by no page type, so its own isResizable has already decided.
    return !page || !page->isOfType(2 | 4 | 8 | 1024 | 2048 | 16384);
}

// Without a given colour the button behind the action supplies it. If there is no such button,
// action 107 falls back to black and other actions get an invalid QColor, which callers can tell
// from a real one.
QColor ETPhotoFunControllerAreaActions::commandColour(const QColor* given, int actionType)
{
    if (!given) {
        auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(actionType));
        return button ? button->currentColor() : (actionType == 107 ? QColor(Qt::black) : QColor());
    }
    QColor colour = *given;
    if (myEditor.currentProductType().isGrayscale()) {
        // qGray weighs the channels by brightness: pure red (255, 0, 0) becomes 87 in all three.
        // The new colour is fully opaque, whatever alpha was given.
        const int grey = qGray(colour.rgb());
        colour = QColor(grey, grey, grey, 255);
    }
    return colour;
}

// A spine text, when it is the only area selected, is turned by 180 degrees whatever angle was
// asked for, so it keeps running along the spine. Anything else goes by the current area, which
// must allow operation 2.
void ETPhotoFunControllerAreaActions::rotateSingleArea(int degrees)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.size() == 1) {
        auto* text = qobject_cast<ETPhotoFunText*>(areas.first());
        if (text && text->isSpineText()) {
            ETUndoManager::instance()->rotateBy(text, 180);
            return;
        }
    }
    ETPhotoFunArea* area = myEditor.currentArea();
    if (area && areasAllow({area}, 2))
        ETUndoManager::instance()->rotateBy(area, degrees);
}

// Means two things: while a single selected text is being typed in, its letters are marked and the
// area selection stays as it is; otherwise the areas of the active spread are selected.
void ETPhotoFunControllerAreaActions::selectAllAreas()
{
    myEditor.commands()->noteCommand("selectAllAreas");
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.size() == 1 && areas.first()->areaType() == TEXTAREA && textHasFocus(areas.first())) {
        auto* text = qobject_cast<ETPhotoFunText*>(areas.first());
        const ETPhotoFunPosition position = text->position();
        qCDebug(zelkLog).noquote() << QStringLiteral("ETPhotoFunController::selectAllAreas():: this should not happen "
                                                     "areaPosition pageNumber=%1 rect=%2 text=%3")
                                          .arg(position.page() ? position.page()->numberInBook() : 0)
                                          .arg(position.toString(), text->toPlainText());
        // textHasFocus has already shown that the cast succeeds and that the text has an item, so
        // neither is tested again here.
        text->textItem()->selectAll();
        return;
    }
    if (ETFotoBookPageBundle* bundle = myEditor.activeBundle())
        selectAreas(bundle->areas(0x1FF, 3));
}

// Marks the items in the scene and then gives the editor the same list. An empty list simply
// clears the selection, which createAreaAt uses when nothing was created. The list is taken by
// value because it is altered below.
void ETPhotoFunControllerAreaActions::selectAreas(ETPhotoFunAreaList areas, bool ensureVisible)
{
    ETFotoBookPageBundle* bundle = myEditor.activeBundle();
    if (bundle && bundle->scene())
        bundle->scene()->clearSelection();
    for (ETPhotoFunArea* area : areas) {
        if (area && area->graphicsItem())
            area->graphicsItem()->setSelected(true);
    }
    // The scene tells a connected view; the editor keeps the given order
    // (leading area first) either way.
    areas.removeAll(nullptr);
    // Must follow the marking above, since selecting items one by one can report partial
    // selections on the way. Null entries are gone by now, so first() further down is a real area.
    myEditor.setSelectedAreas(areas, QRectF());
    if (ensureVisible && !areas.isEmpty())
        myEditor.navigation()->gotoArea(areas.first());
}

bool ETPhotoFunControllerAreaActions::selectionHasFilledPicture() const
{
    for (ETPhotoFunArea* area : selectedAreas()) {
        if (area && area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA) && !area->isEmpty())
            return true;
    }
    return false;
}

// An area that is empty and may not be deleted leaves the delete command nothing to do, and one
// such area makes the answer false. An empty selection gives true.
bool ETPhotoFunControllerAreaActions::selectionClearable() const
{
    for (ETPhotoFunArea* area : selectedAreas()) {
        if (area && !area->allows(4) && area->isEmpty())
            return false;
    }
    return true;
}

// Asks whether the pages concerned allow all of operations 1 to 5. The pages are those holding the
// selected areas, each taken once; a single refusal makes the answer false.
bool ETPhotoFunControllerAreaActions::selectionPagesEditable() const
{
    ETPhotoFunPageList pages;
    for (ETPhotoFunArea* area : selectedAreas()) {
        ETPhotoFunPage* page = pageHoldingArea(area);
        if (page && !pages.contains(page))
            pages.append(page);
    }
    // The visible pages step in only when nothing is selected. A selection whose areas lie on no
    // page leaves the list empty and gives false.
    if (selectedAreas().isEmpty())
        pages = const_cast<ETPhotoFunController*>(&myEditor)->visiblePages();
    if (pages.isEmpty())
        return false;
    for (ETPhotoFunPage* page : pages) {
        for (int code = 1; code <= 5; ++code) {
            if (!page->allowsOperation(code))
                return false;
        }
    }
    return true;
}

// Chooses page and rectangle for a new area in stages, each overruling the one before: a default
// on the first page that takes the type, a place beside the selected areas, and for texts the page
// of the last selection. If no page of the active spread takes the type, nothing is created and
// null is returned.
ETPhotoFunArea* ETPhotoFunControllerAreaActions::createArea(int type, const QString& text)
{
    ETFotoBookPageBundle* bundle = myEditor.activeBundle();
    ETPhotoFunPage* page = bundle ? bundle->firstPageAllowing(uint(type)) : nullptr;
    if (!page)
        return nullptr;
    auto halfOf = [](const QSize& size) { return QSize(qRound(size.width() / 2.0), qRound(size.height() / 2.0)); };
    // The default is half the page in each direction, with its corner at (100, 100). A page of
    // 2100 by 2970 gives a rectangle of 1050 by 1485.
    QRect rect(QPoint(100, 100), halfOf(page->fullSize()));
    const QSize firstSize = page->fullSize();
    for (ETPhotoFunArea* area : selectedAreas()) {
        // The page the area mostly lies on, and the rectangle in its coordinates.
        const ETPhotoFunPosition bounding = area ? ETPhotoFunPosition::boundingPosition(area->position())
                                                 : ETPhotoFunPosition();
        ETPhotoFunPage* areaPage = bounding.page();
        // Areas on a page that does not allow operation 5 are skipped, so the place found so far
        // stays valid.
        if (!areaPage || !areaPage->allowsOperation(5))
            continue;
        // The last such area wins: the new one goes 10 mm right of and below it.
        page = areaPage;
        rect = bounding.rect();
        const QSize areaPageSize = areaPage->fullSize();
        if (rect.right() > areaPageSize.width())
            rect.translate(-(rect.width() - firstSize.width()), 0);
        if (rect.right() < 0)
            rect.translate(qAbs(rect.left()), 0);
        if (rect.bottom() > areaPageSize.height())
            rect.translate(0, -(rect.height() - firstSize.height()));
        if (rect.bottom() < 0)
            rect.translate(0, qAbs(rect.top()));
        rect.translate(100, 100);
    }
    // A text goes back to the page of the last selection if that page is still on the active
    // spread and takes texts. The place found beside the selected areas is then dropped in favour
    // of the default rectangle on that page.
    if (type == TEXTAREA && myLastSelectionPage && bundle->contains(myLastSelectionPage)
        && myLastSelectionPage->properties().allowsAreaType(TEXTAREA)) {
        page = myLastSelectionPage;
        rect = QRect(QPoint(100, 100), halfOf(page->fullSize()));
    }
    if (type == TEXTAREA) {
        ETPhotoFunPage* current = myEditor.currentPage();
        ETFotoBookPageBundle* currentBundle = current ? current->buddies() : nullptr;
        const QSize spread = currentBundle ? currentBundle->size() : QSize();
        // A text rectangle larger than the spread in either direction is replaced by the current
        // page with its bleed. A page of 2000 by 2000 with a bleed of 30 on each side gives 2060
        // by 2060, starting at (0, 0).
        if (current && spread.isValid() && (rect.width() > spread.width() || rect.height() > spread.height())) {
            const ETPhotoFunMargins bleed = current->bleedMargins();
            const QSize full = current->fullSize();
            rect = QRect(0, 0, full.width() + bleed.left + bleed.right, full.height() + bleed.top + bleed.bottom);
        }
    }
    return createAreaAt(type, text, ETPhotoFunPosition(page, rect, 0, 1));
}

ETPhotoFunArea* ETPhotoFunControllerAreaActions::createAreaAt(int type, const QString& text,
                                                              const ETPhotoFunPosition& position,
                                                              ETAbstractDecoration* clipart)
{
    ETPhotoFunArea* created = nullptr;
    // A null string and an empty one differ here: null means no text was given and creates a bare
    // area further down, while a string that is merely empty still takes the filling command. Each
    // command reports the new area through the pointer, which stays null if none results.
    if (type == TEXTAREA && !text.isNull())
        ETUndoManager::instance()->createAndFillTextArea(position, text, QColor(), &created);
    else if (type == CLIPARTAREA && clipart)
        ETUndoManager::instance()->createAndFillClipartArea(position, clipart, &created);
    else
        ETUndoManager::instance()->createArea(position, type, &created);
    // The new area becomes the whole selection. This comes before the snapping below, which is
    // meant for the area just placed.
    selectAreas(created ? ETPhotoFunAreaList{created} : ETPhotoFunAreaList());
    if (created) {
        emit myEditor.focusToTheEditor();
        if (QGraphicsItem* item = created->graphicsItem())
            item->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (type == IMAGEAREA)
        ETDockWidgetManager::instance()->setDockVisible(File_Selection, true);
    if (snapAfterChanges())
        myEditor.commands()->snapToGrid();
    return created;
}

// Both settings are needed: with the help lines hidden, areas are not pulled to a grid the user
// cannot see.
bool ETPhotoFunControllerAreaActions::snapAfterChanges()
{
    const ETConfigEditor* config = ETConfigEditor::instance();
    return config->helplinesInEditor() && config->snapToGrid();
}

void ETPhotoFunControllerAreaActions::deleteArea(ETPhotoFunArea* area)
{
    // The page is the one whose list contains the area, which on a spread can differ from
    // area->page(). The removal has to name the page that holds the area.
    if (area)
        ETUndoManager::instance()->removeArea(pageHoldingArea(area), area);
}

void ETPhotoFunControllerAreaActions::clearArea(ETPhotoFunArea* area)
{
    if (area)
        ETUndoManager::instance()->clearContent(area);
    myEditor.toggleActions();
}

// Works in steps the user can feel: a filled frame first loses its content and stays as an empty
// frame, and only the next call removes it. The list is a copy, so deleting areas and the changes
// of selection that follow do not disturb the loop.
void ETPhotoFunControllerAreaActions::clearOrDeleteAreas(ETPhotoFunAreaList areas)
{
    if (areas.isEmpty()) {
        // Nothing selected: the theme's page content goes, if there is any.
        const ETPhotoFunPageList pages = myEditor.visiblePages();
        if (std::any_of(pages.cbegin(), pages.cend(), [](ETPhotoFunPage* page) { return page->hasBackground(500); }))
            myEditor.commands()->removeThemeFullPageContentOnVisiblePages();
        return;
    }
    ETUndoManager* manager = ETUndoManager::instance();
    ETUndoStack* stack = manager->undoStack();
    // The macro makes removal, clearing and new layout a single undo step. Every way through the
    // code below reaches endMacro; a return added in between would leave the macro open and
    // swallow later commands.
    stack->beginMacro(tr("Löschen"));
    auto contents = std::make_unique<ETMacroListOfCommands>(stack, tr("Löschen"));
    ETPhotoFunPageList pages;
    for (ETPhotoFunArea* area : areas) {
        if (!area)
            continue;
        // The page the area lies on is laid out again, not the spread's
        // first page that keeps it in its list.
        ETPhotoFunPage* page = pageShowingArea(area);
        // Pages are collected before the area is touched, because a deleted area can no longer be
        // asked where it lies. Each page is noted once, so it is laid out again only once.
        if (page && !pages.contains(page))
            pages.append(page);
        auto* picture = qobject_cast<ETPhotoFunImage*>(area);
        // A frame marked for a missing picture loses its mark first.
        const bool marked = picture && !picture->missingPicture().isEmpty();
        const bool deleteAtOnce =
            (area->isEmpty() && !marked) || area->isImageBackground() || area->isClipart();
        if (deleteAtOnce) {
            // Empty frames, picture backgrounds and cliparts go as a whole.
            deleteArea(area);
            continue;
        }
        // A picture with a fading loses just the fading this time and keeps its image. Like the
        // clearing commands, this one is only collected here and runs after the loop.
        if (picture && picture->fading())
            contents->addMacro(manager->createSetFading({area}, nullptr));
        else
            contents->addMacro(manager->createClearContent(area));
        myEditor.toggleActions();
    }
    // Runs ahead of the new layout, so that the layout works with the frames as they are after
    // clearing.
    contents->execute();
    if (ETAutoLayoutAccess::instance()->isActive()) {
        auto layouts = std::make_unique<ETMacroListOfCommands>(stack, tr("Löschen"));
        for (ETPhotoFunPage* page : pages)
            ETAutoLayoutAccess::instance()->relayout(page, QString(), layouts.get());
        layouts->execute();
    }
    stack->endMacro();
}

// Turns the selection like a rigid group about the centre of its common rectangle. The work is
// done in the coordinates of the spread's first page, because the areas may belong to different
// pages whose own coordinates cannot be compared.
void ETPhotoFunControllerAreaActions::rotateAreasByDegrees(int degrees)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    QRectF united;
    for (ETPhotoFunArea* area : areas)
        united = united.united(QRectF(area->firstBuddyPosition().rect()));
    const QPoint pivot = united.center().toPoint();
    QTransform turn;
    // QTransform applies these calls in reverse: the pivot is moved to the origin, the plane
    // turned, and the pivot put back. With the pivot at (500, 500) and 90 degrees, a centre at
    // (700, 500) lands at (500, 700), clockwise as y points down.
    turn.translate(pivot.x(), pivot.y());
    turn.rotate(degrees);
    turn.translate(-pivot.x(), -pivot.y());
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : areas) {
        const ETPhotoFunPosition first = area->firstBuddyPosition();
        // The difference between the area's own page coordinates and those of the first page. An
        // own centre at x 100 that is 2200 on the spread gives -2100; added to the turned centre,
        // it leads back to the area's page.
        const QPoint offset = area->position().center() - first.center();
        centres.append(turn.map(QPointF(first.center())).toPoint() + offset);
        rotations.append((area->rotation() + degrees) % 360);
    }
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunControllerAreaActions::rotateAreasAroundOwnCenter(int degrees)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : areas) {
        centres.append(area->position().center());
        // In C++ the remainder keeps the sign, so 360 is added before the second one. A rotation
        // of 30 turned by -90 gives -60 and is stored as 300.
        rotations.append(((area->rotation() + degrees) % 360 + 360) % 360);
    }
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

// Sets the same angle for each area, regardless of its present rotation. The centres are passed on
// unchanged because the command takes both lists together.
void ETPhotoFunControllerAreaActions::rotateAreasTo(int degrees)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : areas) {
        centres.append(area->position().center());
        rotations.append(degrees);
    }
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

// Every selected area gets the same offset, so the distances between them stay as they are.
// snapToGrid depends on this.
void ETPhotoFunControllerAreaActions::moveSelectedAreasBy(QPoint offset)
{
    moveSelectedCentres([offset](ETPhotoFunArea* area) { return area->rect().translated(offset).center(); });
}

// Brings the centres onto a common vertical line and leaves their heights alone. The shift is cut
// to a whole number: from 200 to 350.7 the centre moves by 150 and ends at 350.
void ETPhotoFunControllerAreaActions::moveSelectedAreasToHorizontalPosition(double x)
{
    moveSelectedCentres([x](ETPhotoFunArea* area) {
        const QPoint centre = area->position().center();
        return centre + QPoint(int(x - centre.x()), 0);
    });
}

void ETPhotoFunControllerAreaActions::moveSelectedAreasToVerticalPosition(double y)
{
    moveSelectedCentres([y](ETPhotoFunArea* area) {
        const QPoint centre = area->position().center();
        return centre + QPoint(0, int(y - centre.y()));
    });
}

void ETPhotoFunControllerAreaActions::moveSelectedCentres(const std::function<QPoint(ETPhotoFunArea*)>& newCentre)
{
    // One entry moves every selected area that may be moved; turns stay.
    const ETPhotoFunAreaList areas = selectedAreas();
    // All or nothing: a single area that does not allow operation 1 keeps the entire selection
    // where it is, so a group is not pulled apart.
    if (areas.isEmpty() || !areasAllow(areas, 1))
        return;
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : areas) {
        centres.append(newCentre(area));
        rotations.append(area->rotation());
    }
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

// Only the first area is snapped, and the others follow by the same offset. With a grid spacing of
// 5 the step is 50; a top left corner at (120, 80) moved left and up goes to (100, 50), so the
// selection shifts by (-20, -30).
void ETPhotoFunControllerAreaActions::snapToGrid(Qt::Alignment alignment)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    const int step = ETConfigEditor::instance()->gridSpacing() * 10;
    const QPoint topLeft = areas.first()->rect().topLeft();
    int left = topLeft.x();
    // Left wins if both horizontal flags are set, as top does for the vertical ones. With neither
    // flag the edge keeps its value, and that direction gets an offset of 0.
    if (alignment & Qt::AlignLeft)
        left = snappedEdge(topLeft.x(), step, true);
    else if (alignment & Qt::AlignRight)
        left = snappedEdge(topLeft.x(), step, false);
    int top = topLeft.y();
    if (alignment & Qt::AlignTop)
        top = snappedEdge(topLeft.y(), step, true);
    else if (alignment & Qt::AlignBottom)
        top = snappedEdge(topLeft.y(), step, false);
    moveSelectedAreasBy(QPoint(left - topLeft.x(), top - topLeft.y()));
}

// The first selected area sets the line and the others are brought to it, which is why selectAreas
// keeps the given order. The line runs through the outermost rotated corner of that area. Flags
// other than the four sides do nothing.
void ETPhotoFunControllerAreaActions::alignSelectedAreas(Qt::AlignmentFlag flag)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    const ETPhotoFunPosition first = areas.first()->position();
    const QList<QPointF> corners = {first.rotatedTopLeft(), first.rotatedTopRight(), first.rotatedBottomRight(),
                                    first.rotatedBottomLeft()};
    int mode = 0;
    double value = 0;
    auto extreme = [&](bool horizontal, bool smallest) {
        double best = horizontal ? corners.first().x() : corners.first().y();
        for (const QPointF& corner : corners) {
            const double coordinate = horizontal ? corner.x() : corner.y();
            best = smallest ? qMin(best, coordinate) : qMax(best, coordinate);
        }
        return best;
    };
    switch (flag) {
    case Qt::AlignLeft:
        mode = 2;
        value = extreme(true, true);
        break;
    case Qt::AlignRight:
        mode = 3;
        value = extreme(true, false);
        break;
    case Qt::AlignTop:
        mode = 6;
        value = extreme(false, true);
        break;
    case Qt::AlignBottom:
        mode = 7;
        value = extreme(false, false);
        break;
    default:
        return;
    }
    alignSelectedAreasToTarget(mode, value);
}

void ETPhotoFunControllerAreaActions::alignSelectedAreasToTarget(int mode, double value)
{
    // Modes 0 and 1 name no line to align to; in the frame position dialog, mode 1 is the move by
    // an offset and is handled there.
    if (mode == 0 || mode == 1)
        return;
    const ETPhotoFunAreaList areas = selectedAreas();
    QList<ETPhotoFunPosition> positions;
    for (ETPhotoFunArea* area : areas)
        positions.append(alignedPosition(area->position(), mode, value));
    ETUndoManager::instance()->setPositions(areas, positions);
}

void ETPhotoFunControllerAreaActions::resizeAreasTo(QSize size)
{
    resizeSelectedAreas([size](const ETPhotoFunPosition&) { return size; });
}

void ETPhotoFunControllerAreaActions::scaleAreasBy(double factor)
{
    // Each frame is scaled from its own size, rounded to whole units: a width of 301 with factor
    // 1.5 becomes 452.
    resizeSelectedAreas([factor](const ETPhotoFunPosition& position) {
        return QSize(qRound(position.width() * factor), qRound(position.height() * factor));
    });
}

void ETPhotoFunControllerAreaActions::resizeSelectedAreas(const std::function<QSize(const ETPhotoFunPosition&)>& newSize)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    QList<ETPhotoFunPosition> positions;
    for (ETPhotoFunArea* area : areas) {
        ETPhotoFunPosition position = area->position();
        // A frame that may not be resized still adds its unchanged position, because positions are
        // matched to areas by their place in the list. The others grow or shrink about their
        // centre, so they do not drift.
        if (mayResize(area)) {
            const QPoint centre = position.center();
            QRect rect(position.rect().topLeft(), newSize(position));
            rect.moveCenter(centre);
            position.setRect(rect);
        }
        positions.append(position);
    }
    ETUndoManager::instance()->setPositions(areas, positions);
}

// A prepared dialog is taken as already answered: it is not shown, its values are applied at once,
// and it remains the caller's. Without one, a dialog is created, shown and destroyed here, and
// cancelling it changes nothing.
void ETPhotoFunControllerAreaActions::runFramePositionDialog(ETFramePositionDialog* prepared)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    std::unique_ptr<ETFramePositionDialog> owned(prepared ? nullptr : new ETFramePositionDialog);
    ETFramePositionDialog* dialog = prepared ? prepared : owned.get();
    ETPhotoFunPage* page = myEditor.currentPage();
    ETFotoBookPageBundle* bundle = page ? page->buddies() : nullptr;
    if (bundle) {
        dialog->setPageSize(QSizeF(bundle->size()));
        const bool horizontal = bundle->isHorizontal();
        const ETPhotoFunPageList pages = bundle->pages();
        // Tested in this order: a later match wins.
        ETFramePositionDialog::pagePosition place = horizontal ? ETFramePositionDialog::leftPage
                                                               : ETFramePositionDialog::topPage;
        // In a spread of three pages the second is the middle one; in a spread of two the second
        // is caught by the next test as the last page. A single page keeps the left or top place
        // set above.
        if (pages.size() == 3 && pages.at(1) == page)
            place = horizontal ? ETFramePositionDialog::horizontalMiddlePage
                               : ETFramePositionDialog::verticalMiddlePage;
        if (pages.size() > 1 && pages.last() == page)
            place = horizontal ? ETFramePositionDialog::rightPage : ETFramePositionDialog::bottomPage;
        dialog->setHasHorizontalOrientation(horizontal);
        dialog->setPagePosition(place);
    }
    if (!prepared && ETRequesterAnswerSource::current()->execDialog(dialog) != QDialog::Accepted)
        return;
    applyFramePositionDialog(*dialog);
}

// The order matters: turning and resizing shift the corners by which areas are aligned, so the
// position comes after both. The zoom is last because it is measured against the finished frame.
// Each part goes to the undo manager separately.
void ETPhotoFunControllerAreaActions::applyFramePositionDialog(const ETFramePositionDialog& dialog)
{
    if (dialog.rotationMode == 1)
        rotateAreasTo(dialog.rotationAngle);
    else if (dialog.rotationMode == 2)
        rotateAreasAroundOwnCenter(dialog.rotationAngle);
    // Scale factors apply to the present size, while absolute sizes are multiplied by 100 to reach
    // page units: a width of 12.5 becomes 1250. Fractions of a unit are cut off.
    if (dialog.sizeMode == 1)
        scaleAreasBy(dialog.scaleFactor);
    else if (dialog.sizeMode == 2)
        resizeAreasTo(QSize(int(dialog.absoluteWidth * 100), int(dialog.absoluteHeight * 100)));
    const int mode = dialog.positionMode;
    if (mode == 1) {
        moveSelectedAreasBy(QPoint(int(dialog.offsetX * 100), int(dialog.offsetY * 100)));
    } else if (mode >= 2 && mode <= 7) {
        // Modes 2, 3 and 5 set an x value and so use the vertical line, modes 4, 6 and 7 a y value
        // from the horizontal one. This has to agree with the modes in alignedPosition.
        const bool vertical = mode == 2 || mode == 3 || mode == 5;
        alignSelectedAreasToTarget(mode, (vertical ? dialog.verticalLinePosition : dialog.horizontalLinePosition) * 100);
    }
    if (dialog.zoomMode == 1) {
        for (ETPhotoFunArea* area : selectedAreas()) {
            auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
            if (!picture || !area->isAreaType(IMAGEAREA))
                continue;
            // The dialog's zoom counts from the scale at which the picture just covers its frame.
            const double stored = picture->photoScale();
            if (stored <= 0)
                continue;
            // zoomBy takes a factor relative to the present scale, so the wanted scale is divided
            // by the stored one. With a covering scale of 0.5, a zoom of 1.2 and a stored scale of
            // 0.8, the factor is 0.75, which leads to 0.6. The test above keeps a stored scale of
            // 0 out of the division.
            const double factor = picture->minimumScale() * dialog.zoomFactor / stored;
            qCDebug(zelkLog).noquote() << (factor >= 1 ? QStringLiteral("ZI") : QStringLiteral("ZO"));
            ETUndoManager::instance()->zoomBy(area, factor);
        }
    }
}

// The amount is a share of the present scale: 0.1 gives a factor of 1.1 here and 0.9 in zoomOut.
// One of each does not lead back exactly, as 1.1 times 0.9 is 0.99.
void ETPhotoFunControllerAreaActions::zoomIn(double amount)
{
    qCDebug(zelkLog).noquote() << QStringLiteral("ZI");
    ETUndoManager::instance()->zoomBy(myEditor.currentArea(), 1.0 + amount);
}

void ETPhotoFunControllerAreaActions::zoomOut(double amount)
{
    qCDebug(zelkLog).noquote() << QStringLiteral("ZO");
    ETUndoManager::instance()->zoomBy(myEditor.currentArea(), 1.0 - amount);
}

void ETPhotoFunControllerAreaActions::editContent(ETPhotoFunArea* area)
{
    if (area)
        ETUndoManager::instance()->editContent(area);
}

// The tooltip follows the state in any case, but the icon changes only if both pictures were
// found. With just one of them, the button could get stuck on an icon that contradicts the state.
void ETPhotoFunControllerAreaActions::setABKActionState(bool on)
{
    QAction* action = ETActionRegistry::instance()->getAction(68);
    if (!action)
        return;
    action->setToolTip(on ? tr("Die Automatische Bildkorrektur des Labors (ABK) ist für dieses Bild aktiviert")
                          : tr("Die Automatische Bildkorrektur des Labors (ABK) ist für dieses Bild deaktiviert"));
    if (!myAbkOnIcon.isNull() && !myAbkOffIcon.isNull())
        action->setIcon(on ? myAbkOnIcon : myAbkOffIcon);
}

// Finishes a swap whose first picture was remembered in mySwapSourceArea. The overload called here
// resets that source.
void ETPhotoFunControllerAreaActions::swapImages(ETPhotoFunImageAbstract* target)
{
    swapImages(mySwapSourceArea, target);
}

void ETPhotoFunControllerAreaActions::findSimilarImages(ETPhotoFunArea* area)
{
    if (!area || !area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA) || !area->image())
        return;
    ETImage* master = area->image()->masterImage();
    if (!master)
        return;
    ETFilterController* filter = ETFilterController::instance();
    // The source is set before the options are shown, and the search itself starts only if
    // showOptions returns true.
    filter->setSource(master);
    if (filter->showOptions())
        filter->filter();
}

void ETPhotoFunControllerAreaActions::findOnLeftHandSide(ETPhotoFunArea* area)
{
    if (!area || !area->image())
        return;
    if (ETImage* master = area->image()->masterImage())
        ETLeftSideController::instance()->showImage(master);
    // The file selection is opened even if the area's image has no master image to point to.
    ETDockWidgetManager::instance()->setDockVisible(File_Selection, true);
}

// Leads the user from one use of a picture to the next with each call. Pictures are matched by
// object, so the caller has to pass the same ETImage that the areas return.
void ETPhotoFunControllerAreaActions::findImageInBook(ETImage* image)
{
    ETPhotoFunPageListModel* pages = myEditor.pageListModel();
    if (!image || !pages)
        return;
    // The frames and picture backgrounds showing the picture, each on the
    // page it lies on.
    QHash<ETPhotoFunPage*, ETPhotoFunArea*> showing;
    for (ETPhotoFunArea* area : pages->allAreas(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
        ETPhotoFunPage* page = area && area->image() == image ? pageShowingArea(area) : nullptr;
        // Only the first area found on a page is kept. A page showing the picture twice is
        // therefore one stop in the search.
        if (page && !showing.contains(page))
            showing.insert(page, area);
    }
    if (showing.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Bild befindet sich nicht im Buch");
        return;
    }
    // The first page showing it after the spread shown, else the first one
    // in the product: asked again, the search goes on from where it stopped.
    ETFotoBookPageBundle* active = myEditor.activeBundle();
    ETPhotoFunPage* target = nullptr;
    bool passedActive = false;
    // With pages 3 and 4 shown and the picture on pages 1, 4 and 8, page 1 is noted as the
    // fallback and then replaced by 8, the first match past the spread. Called again with 8 shown,
    // the search finds nothing later and stays with page 1.
    for (ETPhotoFunPage* page : pages->pages()) {
        const bool onActive = active && active->pages().contains(page);
        if (!target && showing.contains(page))
            target = page;
        if (onActive) {
            passedActive = true;
        } else if (passedActive && showing.contains(page)) {
            target = page;
            break;
        }
    }
    // The page change comes first, because selectAreas clears and marks the selection in the scene
    // of the spread that is active at that moment.
    myEditor.gotoPage(target);
    selectAreas({showing.value(target)}, true);
}

// Saves the page the area mostly lies on, else the page the area names; without an area it takes
// the current page. The templates are reloaded after saving so that the new layout is among those
// offered when the layout dock opens.
void ETPhotoFunControllerAreaActions::saveLayout(ETPhotoFunArea* area)
{
    ETPhotoFunPage* page = nullptr;
    if (area) {
        page = ETPhotoFunPosition::boundingPosition(area->position()).page();
        if (!page)
            page = area->page();
    } else {
        page = myEditor.currentPage();
    }
    if (!page)
        return;
    qCDebug(zelkLog).noquote()
        << QStringLiteral("ETPhotoFunController::saveLayout() page=%1").arg(page->numberInBook());
    ETPhotoFunModel* document = myEditor.photoFunModel();
    ETUserTemplateHandler::instance()->saveUserTemplate(page, document ? document->productType() : ETProductType());
    ETTemplateRegistry::instance()->reloadTemplates();
    ETDockWidgetManager::instance()->setDockVisible(Layout_Selection, true);
}

void ETPhotoFunControllerAreaActions::setTextAlign(Qt::AlignmentFlag alignment)
{
    // formatTexts takes the snapshots around this call, so the alignment can be undone, and
    // several texts count as one step. The last argument is true for a text nobody is typing in.
    myEditor.formatTexts(selectedTextAreas(), [alignment](ETPhotoFunText* text) {
        text->setTextAlignment(alignment, !textHasFocus(text));
    });
}

QColor ETPhotoFunControllerAreaActions::currentTextBGColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(131));
    return button ? button->currentColor() : QColor();
}

void ETPhotoFunControllerAreaActions::updateTextControls(QFont font, Qt::Alignment alignment)
{
    // QFontInfo gives the family really in use, which can differ from the one asked for when a
    // font is not installed. The index is -1 if there is no family box or the family is not in its
    // list.
    const int index = myEditor.textSettings()->familyBox() ? myEditor.textSettings()->familyBox()->findText(QFontInfo(font).family(), Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    emit myEditor.fontFamilyChanged(index);
    emit myEditor.fontSizeChanged(ETPhotoFunControllerTextSettings::shownFontSize(font.pointSize()));
    ETActionRegistry* registry = ETActionRegistry::instance();
    registry->setChecked(13, alignment.testFlag(Qt::AlignLeft));
    registry->setChecked(14, alignment.testFlag(Qt::AlignRight));
    registry->setChecked(16, alignment.testFlag(Qt::AlignHCenter));
    registry->setChecked(15, alignment.testFlag(Qt::AlignJustify));
    // Any weight above normal shows as bold, so medium and semi-bold do too, and an oblique style
    // counts as italic.
    registry->setChecked(17, font.weight() > QFont::Normal);
    registry->setChecked(18, font.style() != QFont::StyleNormal);
    registry->setChecked(19, font.underline());
}

void ETPhotoFunControllerAreaActions::rotateSelection(int degrees)
{
    // Several areas turn together about their common centre.
    if (selectedAreas().size() > 1)
        rotateAreasByDegrees(degrees);
    else
        rotateSingleArea(degrees);
}

// Finds the page whose list contains the area by searching the spread of area->page(). If no page
// there lists it, area->page() itself is returned, and a null area gives null.
ETPhotoFunPage* ETPhotoFunControllerAreaActions::pageHoldingArea(ETPhotoFunArea* area)
{
    ETPhotoFunPage* first = area ? area->page() : nullptr;
    ETFotoBookPageBundle* bundle = first ? first->buddies() : nullptr;
    if (bundle) {
        for (ETPhotoFunPage* page : bundle->pages()) {
            if (page->areas().contains(area))
                return page;
        }
    }
    return first;
}

// Goes by geometry, not by list: the page the area mostly lies on. This can differ from
// pageHoldingArea when a frame was moved across the fold. Layout and search use this page, removal
// uses the holding one.
ETPhotoFunPage* ETPhotoFunControllerAreaActions::pageShowingArea(ETPhotoFunArea* area)
{
    if (!area)
        return nullptr;
    if (ETPhotoFunPage* page = ETPhotoFunPosition::boundingPosition(area->position()).page())
        return page;
    return pageHoldingArea(area);
}

void ETPhotoFunControllerAreaActions::showContextMenu(QWidget* sender)
{
    myEditor.commands()->noteCommand("showContextMenu");
    ETActionRegistry* registry = ETActionRegistry::instance();
    const ContextMenuLists lists = contextMenuLists();
    std::unique_ptr<QMenu> menu(registry->createMenu(lists.main, sender));
    if (!menu)
        return;
    if (!lists.alignment.isEmpty()) {
        QMenu* alignment = menu->addMenu(tr("Rahmen ausrichten und angleichen..."));
        registry->fillMenu(lists.alignment, alignment);
    }
    registry->fillMenu(lists.tail, menu.get());
    // exec returns only when the menu has closed, so the menu may belong to this method and is
    // destroyed on return, together with the submenu it owns.
    menu->exec(QCursor::pos());
}

// Offers to move an area that reaches into the safety margin back inside. Texts and empty areas
// are left out, and nothing changes unless the question is answered with 1.
void ETPhotoFunControllerAreaActions::checkAreaNearEdge(ETPhotoFunArea* area)
{
    if (!area || area->isEmpty() || area->isAreaType(ABSTRACTTEXTAREA) || area->areaType() == TEXTAREA)
        return;
    ETPhotoFunPage* page = area->page();
    ETFotoBookPageBundle* bundle = page ? page->buddies() : nullptr;
    if (!page || !bundle)
        return;
    int margin = page->productType().safetyMargin();
    const ETPhotoFunMargins bleed = page->bleedMargins();
    // A page without bleed on any side gets no margin, so the check ends just below without
    // asking.
    if (bleed.left == 0 && bleed.top == 0 && bleed.right == 0 && bleed.bottom == 0)
        margin = 0;
    if (margin <= 0)
        return;
    const QSize spread = bundle->size();
    // The safe rectangle covers the whole spread, not one page. For a spread of 4200 by 2970 and a
    // margin of 50 it is 4100 by 2870, starting at (50, 50). The fold in the middle thus does not
    // count as an edge.
    const QRect safe(margin, margin, spread.width() - 2 * margin, spread.height() - 2 * margin);
    QRect bounds = ETPhotoFunPosition::boundingPosition(area->firstBuddyPosition()).rect();
    if (safe.contains(bounds))
        return;
    if (ETRequesterController::instance()->askMoveAreaFromBorder(int(area->areaType())) != 1)
        return;
    ETPhotoFunPosition moved = area->position();
    // An area larger than the safe rectangle would still reach beyond it
    // once moved: it is first made to fit about its centre (a picture's crop
    // follows its frame and keeps covering it). An upright or upside-down
    // area is cut to the rectangle's width and height, a turned one shrunk
    // as a whole.
    if (bounds.width() > safe.width() || bounds.height() > safe.height()) {
        QRect r = moved.rect();
        const QPoint centre = r.center();
        // At 0 or 180 degrees the frame's sides run along those of the rectangle, and each can be
        // cut on its own. At other angles, 90 included, both sides share one factor: bounds of
        // 5000 by 1000 in a safe area of 4100 by 2870 shrink by 0.82. A side stays at least 1 unit
        // long.
        if (moved.rotation() % 180 == 0) {
            r.setSize(QSize(std::min(r.width(), safe.width()), std::min(r.height(), safe.height())));
        } else {
            const double fit = std::min(double(safe.width()) / bounds.width(), double(safe.height()) / bounds.height());
            r.setSize(QSize(std::max(1, int(r.width() * fit)), std::max(1, int(r.height() * fit))));
        }
        r.moveCenter(centre);
        moved.setRect(r);
        // The bounds are taken again because the shift below must start from the reduced size.
        bounds = ETPhotoFunPosition::boundingPosition(moved.toFirstBuddyCoordinates()).rect();
    }
    // Moves the area inside the safe rectangle.
    QPoint shift;
    // Once the area fits, at most one of two opposite sides can stick out, so else is enough.
    // Bounds starting at 20 with a safe left edge at 50 give a shift of 30. Only this difference
    // is applied to the area, so it does not matter that its position is in its own page's
    // coordinates.
    if (bounds.left() < safe.left())
        shift.rx() = safe.left() - bounds.left();
    else if (bounds.right() > safe.right())
        shift.rx() = safe.right() - bounds.right();
    if (bounds.top() < safe.top())
        shift.ry() = safe.top() - bounds.top();
    else if (bounds.bottom() > safe.bottom())
        shift.ry() = safe.bottom() - bounds.bottom();
    moved.translate(shift);
    ETUndoManager::instance()->setPositions({area}, {moved});
}

void ETPhotoFunControllerAreaActions::moveContent(ETPhotoFunArea* area, QPoint offset)
{
    if (area)
        ETUndoManager::instance()->moveContent(area, offset);
}

// A null fading is ignored here and does not remove an existing one; clearOrDeleteAreas removes
// fadings with a command of its own.
void ETPhotoFunControllerAreaActions::setFading(ETPhotoFunArea* area, ETDecorationFading* fading)
{
    if (area && fading)
        ETUndoManager::instance()->setFading({area}, fading);
}

// The remembered source is cleared even when one side is missing and no swap takes place.
// Otherwise an abandoned swap would be carried out with the next picture chosen.
void ETPhotoFunControllerAreaActions::swapImages(ETPhotoFunImageAbstract* source, ETPhotoFunImageAbstract* target)
{
    if (source && target)
        ETUndoManager::instance()->swapImages(source, source->image(), target, target->image());
    mySwapSourceArea = nullptr;
}

void ETPhotoFunControllerAreaActions::updateTextControls(QFont font, Qt::Alignment alignment, QColor color)
{
    updateTextControls(font, alignment);
    // The colour button shows the colour of the letters at the cursor, as
    // the boxes show their family and size.
    if (auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(107)))
        button->showColor(color);
}

// Reads the alignment back from the buttons that updateTextControls sets. If several are checked,
// justified comes before centred and centred before right; if none is checked or the actions are
// missing, left is used.
QTextBlockFormat ETPhotoFunControllerAreaActions::currentBlockFormat()
{
    auto checked = [](int type) {
        QAction* action = ETActionRegistry::instance()->getAction(type);
        return action && action->isChecked();
    };
    QTextBlockFormat format;
    if (checked(15))
        format.setAlignment(Qt::AlignJustify);
    else if (checked(16))
        format.setAlignment(Qt::AlignHCenter);
    else if (checked(14))
        format.setAlignment(Qt::AlignRight);
    else
        format.setAlignment(Qt::AlignLeft);
    return format;
}

// A null entry counts as a refusal. An empty list gives true, so callers that need a selection
// have to test for that themselves, as moveSelectedCentres does.
bool ETPhotoFunControllerAreaActions::areasAllow(const ETPhotoFunAreaList& areas, int operation)
{
    for (ETPhotoFunArea* area : areas) {
        if (!area || !area->allows(operation))
            return false;
    }
    return true;
}

// The lists are parallel, here and in the two methods that follow: the entry at a given place
// belongs to the area at the same place, so none may be left out for an area that does not move.
void ETPhotoFunControllerAreaActions::setAreaCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres)
{
    ETUndoManager::instance()->setCenters(areas, centres);
}

void ETPhotoFunControllerAreaActions::setAreaCentersAndRotations(const ETPhotoFunAreaList& areas,
                                                                 const QList<QPoint>& centres,
                                                                 const QList<int>& rotations)
{
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunControllerAreaActions::setAreaPositions(const ETPhotoFunAreaList& areas,
                                                       const QList<ETPhotoFunPosition>& positions)
{
    ETUndoManager::instance()->setPositions(areas, positions);
}

// Takes the areas from the caller instead of the current one and passes them on in a single call
// with a common factor. Each picture therefore grows in proportion to its own scale.
void ETPhotoFunControllerAreaActions::zoomIn(const ETPhotoFunAreaList& areas, double amount)
{
    ETUndoManager::instance()->zoomBy(areas, 1.0 + amount);
}

void ETPhotoFunControllerAreaActions::zoomOut(const ETPhotoFunAreaList& areas, double amount)
{
    ETUndoManager::instance()->zoomBy(areas, 1.0 - amount);
}
