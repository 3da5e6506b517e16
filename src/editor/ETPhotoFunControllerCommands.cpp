/*
 * Carries out the editor's commands, such as turning, aligning, moving, colouring, paging and
 * dialogs. A method reads what it needs (current area, selection, visible pages, active bundle)
 * from the editor at the moment of the call and stores none of it here. The work then goes to a
 * helper of the editor such as areaActions or navigation, or to the undo manager when the change
 * is to be a step of the history. Text formats take another path: formatTexts receives the
 * selected texts and a small function to run on a text. Dialog commands let the user edit values
 * first and hand the result on only after the dialog was accepted.
 */
#include "ETPhotoFunControllerCommands.h"

#include "ETAutoLayoutAccess.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETEnumRegistryTypes.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETLogInfo.h"
#include "ETMainWindow.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerLayout.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunDialogFactory.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETPictureAccess.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETRequesterController.h"
#include "ETShadowConfig.h"
#include "ETTemplate.h"
#include "ETTextOutline.h"
#include "ETUndoCommandFunModelSetPageNumbering.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"
#include "ETUndoStack.h"

#include <QColor>
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QLayout>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTextDocument>
#include <QTextFrame>
#include <QWidget>

// The editor is both the QObject parent, which deletes this object along with itself, and the
// reference that the methods work through. An object of this class therefore needs a living editor
// for as long as its commands can be called.
ETPhotoFunControllerCommands::ETPhotoFunControllerCommands(ETPhotoFunController& editor)
    : QObject(&editor), myEditor(editor)
{
    setObjectName(QStringLiteral("ETPhotoFunControllerCommands"));
}

void ETPhotoFunControllerCommands::undo()
{
    myEditor.undo();
}

void ETPhotoFunControllerCommands::redo()
{
    myEditor.redo();
}

void ETPhotoFunControllerCommands::save()
{
    myEditor.save();
}

void ETPhotoFunControllerCommands::showPreview()
{
    myEditor.showPreview();
}

namespace {

// With two visible pages A and B the first value means A, the second B and the third both. With a
// single visible page the first and the last page are the same, so all three end on that page.
enum PictureBackgroundPlace { BackgroundOnFirstPage, BackgroundOnLastPage, BackgroundOnSpread };

// The current picture area's picture becomes a page background and the area goes.
void currentPictureToBackground(ETPhotoFunControllerCommands* commands, PictureBackgroundPlace place)
{
    // The cast gives null both for no current area and for an area that is not a picture, so one
    // test covers the two cases.
    auto* area = qobject_cast<ETPhotoFunImage*>(commands->editor().currentArea());
    const ETPhotoFunPageList pages = commands->editor().visiblePages();
    if (!area || pages.isEmpty())
        return;
    // The check runs over all pages before anything changes, so a spread with one page that
    // refuses a background is left as it was, instead of being half covered. For a single page no
    // such check is made here.
    if (place == BackgroundOnSpread) {
        // Every visible page must take a picture background.
        for (ETPhotoFunPage* page : pages) {
            if (!page->properties().allowsAreaType(IMAGEBACKGROUNDAREA))
                return;
        }
    }
    // For a spread the first page is passed and the last argument tells that the background is
    // meant for the whole spread. This call reads the picture from the area, so it has to come
    // before the area is deleted.
    commands->editor().setImageBackground(place == BackgroundOnLastPage ? pages.last() : pages.first(), area,
                               place == BackgroundOnSpread);
    commands->deleteArea();
}

} // namespace

void ETPhotoFunControllerCommands::rotateCW()
{
    noteCommand("rotateCW");
    // The angle counts clockwise: a quarter turn to the right is 90, and the turn to the left
    // below is written as 270 rather than as -90.
    myEditor.areaActions()->rotateSelection(90);
}

void ETPhotoFunControllerCommands::rotateCCW()
{
    noteCommand("rotateCCW");
    myEditor.areaActions()->rotateSelection(270);
}

void ETPhotoFunControllerCommands::hardRotateCW()
{
    noteCommand("hardRotateCW");
    // Goes to the undo manager with the selected areas and turns their content, whereas rotateCW
    // hands an angle to areaActions. An empty selection is stopped here, so it reaches no undo
    // call.
    if (!myEditor.selectedAreas().isEmpty())
        ETUndoManager::instance()->rotateContentCW(myEditor.selectedAreas());
}

void ETPhotoFunControllerCommands::hardRotateCCW()
{
    noteCommand("hardRotateCCW");
    if (!myEditor.selectedAreas().isEmpty())
        ETUndoManager::instance()->rotateContentCCW(myEditor.selectedAreas());
}

void ETPhotoFunControllerCommands::findOnLeftHandSide()
{
    noteCommand("findOnLeftHandSide");
    myEditor.areaActions()->findOnLeftHandSide(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::findSimilarImages()
{
    noteCommand("findSimilarImages");
    myEditor.areaActions()->findSimilarImages(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::setTextAlignLeft()
{
    noteCommand("setTextAlignLeft");
    myEditor.areaActions()->setTextAlign(Qt::AlignLeft);
}

void ETPhotoFunControllerCommands::setTextAlignRight()
{
    noteCommand("setTextAlignRight");
    myEditor.areaActions()->setTextAlign(Qt::AlignRight);
}

void ETPhotoFunControllerCommands::setTextAlignBlock()
{
    noteCommand("setTextAlignBlock");
    myEditor.areaActions()->setTextAlign(Qt::AlignJustify);
}

void ETPhotoFunControllerCommands::setTextAlignCentered()
{
    noteCommand("setTextAlignCentered");
    myEditor.areaActions()->setTextAlign(Qt::AlignHCenter);
}

void ETPhotoFunControllerCommands::alignAreasLeft()
{
    noteCommand("alignAreasLeft");
    myEditor.areaActions()->alignSelectedAreas(Qt::AlignLeft);
}

void ETPhotoFunControllerCommands::alignAreasRight()
{
    noteCommand("alignAreasRight");
    myEditor.areaActions()->alignSelectedAreas(Qt::AlignRight);
}

void ETPhotoFunControllerCommands::alignAreasTop()
{
    noteCommand("alignAreasTop");
    myEditor.areaActions()->alignSelectedAreas(Qt::AlignTop);
}

void ETPhotoFunControllerCommands::alignAreasBottom()
{
    noteCommand("alignAreasBottom");
    myEditor.areaActions()->alignSelectedAreas(Qt::AlignBottom);
}

void ETPhotoFunControllerCommands::newImageArea()
{
    noteCommand("newImageArea");
    myEditor.areaActions()->createArea(IMAGEAREA, QString());
}

void ETPhotoFunControllerCommands::newTextArea()
{
    noteCommand("newTextArea");
    myEditor.areaActions()->createArea(TEXTAREA, QString());
}

void ETPhotoFunControllerCommands::clearOrDeleteAreas()
{
    noteCommand("clearOrDeleteAreas");
    // Works on the whole selection, unlike deleteArea and clearArea further down, which take only
    // the current area.
    myEditor.areaActions()->clearOrDeleteAreas(myEditor.selectedAreas());
}

void ETPhotoFunControllerCommands::saveAs()
{
    noteCommand("saveAs");
    myEditor.savePhotoFunProductAs();
}

void ETPhotoFunControllerCommands::zoomIn()
{
    noteCommand("zoomIn");
    // Zooming in and out use the same step of 0.05, so the two commands have to be changed
    // together.
    myEditor.areaActions()->zoomIn(0.05);
}

void ETPhotoFunControllerCommands::zoomOut()
{
    noteCommand("zoomOut");
    myEditor.areaActions()->zoomOut(0.05);
}

void ETPhotoFunControllerCommands::gotoNextDoublePage()
{
    noteCommand("gotoNextDoublePage");
    const int row = myEditor.navigation()->currentDoublePageRow();
    // Rows count from 0, so with 5 spreads the last row is 4: from row 3 the command goes to row
    // 4, and on row 4 it does nothing. There is no wrapping round to the first spread.
    if (row < myEditor.navigation()->spreadCount() - 1)
        myEditor.gotoDoublePage(row + 1);
}

void ETPhotoFunControllerCommands::gotoPreviousDoublePage()
{
    noteCommand("gotoPreviousDoublePage");
    const int row = myEditor.navigation()->currentDoublePageRow();
    if (row > 0)
        myEditor.gotoDoublePage(row - 1);
}

void ETPhotoFunControllerCommands::rotateDisplayLeft()
{
    noteCommand("rotateDisplayLeft");
    // Keeps the angle from going below 0 by wrapping before the subtraction: 0 becomes 270, while
    // 270, 180 and 90 become 180, 90 and 0.
    myEditor.navigation()->setDisplayRotation(myEditor.navigation()->displayRotation() <= 89 ? 270 : myEditor.navigation()->displayRotation() - 90);
}

void ETPhotoFunControllerCommands::rotateDisplayRight()
{
    noteCommand("rotateDisplayRight");
    // The counterpart to the left turn wraps before the addition, so 360 is never stored: 0, 90
    // and 180 become 90, 180 and 270, and 270 becomes 0.
    myEditor.navigation()->setDisplayRotation(myEditor.navigation()->displayRotation() > 180 ? 0 : myEditor.navigation()->displayRotation() + 90);
}

void ETPhotoFunControllerCommands::saveLayout()
{
    noteCommand("saveLayout");
    // The chosen frame names the page: a spread's first page holds the frames
    // of its other pages too, so the frame's own page may be the wrong one.
    myEditor.areaActions()->saveLayout(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::editContent()
{
    noteCommand("editContent");
    myEditor.areaActions()->editContent(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::removeBackgroundTemplateOnVisiblePages()
{
    noteCommand("removeBackgroundTemplateOnVisiblePages");
    // Each entry pairs a page with a list of one template. A page whose defaults hold two
    // templates of category 2 gets two entries, and a page without such a default gets none.
    QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>> pairs;
    const ETProductType type = myEditor.currentProductType();
    const QString theme = myEditor.theme().id();
    for (ETPhotoFunPage* page : myEditor.visiblePages()) {
        // The defaults depend on the theme and on the page's type and alignment, so they are
        // looked up for each page separately; the left and the right page of a spread can get
        // different ones.
        for (ETTemplate* templ : type.defaultTemplates(theme, page->type(), page->alignment(), 1)) {
            if (templ && templ->category() == 2)
                pairs.append({page, {templ}});
        }
    }
    // A picture background is the background the page shows: it goes too,
    // or the page would not turn white (a plain default keeps it on top).
    ETPhotoFunPageList withPicture;
    for (ETPhotoFunPage* page : myEditor.visiblePages()) {
        if (page->hasImageBackground())
            withPicture.append(page);
    }
    // Both lists are complete before the macro is opened. When there is nothing to change, the
    // command leaves here without adding an empty step to the history, and no return can leave a
    // macro open.
    if (pairs.isEmpty() && withPicture.isEmpty())
        return;
    ETUndoManager* manager = ETUndoManager::instance();
    // Removing the pictures and setting the default templates form one macro, so a single undo
    // brings back both. Every path from here has to reach endMacro.
    manager->undoStack()->beginMacro(tr("Hintergrund löschen"));
    for (ETPhotoFunPage* page : std::as_const(withPicture))
        manager->removeAreas(page, IMAGEBACKGROUNDAREA, 23, true);
    // Pages may have had only pictures to remove, in which case there are no templates to set and
    // this call is left out.
    if (!pairs.isEmpty())
        manager->pages()->setTemplatesOnPages(pairs, 0, 0);
    manager->undoStack()->endMacro();
}

void ETPhotoFunControllerCommands::removeThemeFullPageContentOnVisiblePages()
{
    noteCommand("removeThemeFullPageContentOnVisiblePages");
    for (ETPhotoFunPage* page : myEditor.visiblePages())
        ETUndoManager::instance()->removeContent(page, 500);
}

void ETPhotoFunControllerCommands::moveAreaToBack()
{
    noteCommand("moveAreaToBack");
    // The check for a current area sits here because pushDown hands the current area on as it is.
    if (myEditor.currentArea())
        pushDown();
}

void ETPhotoFunControllerCommands::moveAreaToFront()
{
    noteCommand("moveAreaToFront");
    if (myEditor.currentArea())
        pullUp();
}

void ETPhotoFunControllerCommands::searchImage()
{
    noteCommand("searchImage");
    // The storyboard gets out of the way of the search window.
    if (ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Storyboard)) {
        // The dock and the widget inside it are both resized to the same size, and the layouts are
        // then updated so that they take the new size into account. A dock, widget or layout that
        // does not exist is skipped and the search opens all the same.
        dock->resize(800, 105);
        if (QWidget* widget = dock->widget()) {
            widget->resize(800, 105);
            if (widget->layout())
                widget->layout()->update();
        }
    }
    if (ETMainWindow* window = ETMainWindow::instance(); window && window->layout())
        window->layout()->update();
    // The search starts from the first picture shown on the spread, if any.
    ETImage* picture = nullptr;
    if (ETFotoBookPageBundle* bundle = myEditor.activeBundle()) {
        // Asking for value(0, nullptr) instead of first() makes an empty list give null, so a
        // spread without pictures needs no test of its own.
        if (ETPhotoFunArea* area = bundle->areas(ABSTRACTIMAGEAREA, 2).value(0, nullptr))
            picture = area->image();
    }
    // The picture is null when there is no active bundle or the spread shows no picture; the
    // search is opened in that case too.
    ETPictureAccess::instance()->openOnlineSearch(picture);
}

void ETPhotoFunControllerCommands::triggerAutoLayout()
{
    noteCommand("triggerAutoLayout");
    // Collects the pages that show the selected areas, each page once and in the order of the
    // selection. Three selected areas on pages A, A and B give the list A, B. Areas for which no
    // page is found are passed over.
    ETPhotoFunPageList pages;
    for (ETPhotoFunArea* area : myEditor.selectedAreas()) {
        ETPhotoFunPage* page = ETPhotoFunControllerAreaActions::pageShowingArea(area);
        if (page && !pages.contains(page))
            pages.append(page);
    }
    // Without a usable selection the command applies to all visible pages.
    if (pages.isEmpty())
        pages = myEditor.visiblePages();
    if (pages.isEmpty())
        return;
    // The layout has to run before the pictures are gathered below, since it may change which
    // areas the pages hold.
    ETAutoLayoutAccess::instance()->fire(pages);
    // The pictures of the new layout become the selection.
    ETPhotoFunAreaList pictures;
    // For one page only that page's pictures are selected, even if the spread shows a second page.
    // For several pages the pictures come from the active bundle; without a bundle the list stays
    // empty and selectAreas is called with nothing in it.
    if (pages.size() == 1) {
        pictures = pages.first()->areasOnPage(30).filterByType(IMAGEAREA);
    } else if (ETFotoBookPageBundle* bundle = myEditor.activeBundle()) {
        pictures = bundle->areas(IMAGEAREA, 3);
    }
    myEditor.areaActions()->selectAreas(pictures, false);
}

void ETPhotoFunControllerCommands::writeCurrentSceneToPdf()
{
    noteCommand("writeCurrentSceneToPdf");
    ETFotoBookPageBundle* bundle = myEditor.activeBundle();
    if (!bundle || !bundle->scene())
        return;
    // Debugging output goes to the private work folder, never to a fixed drive.
    int number = 1;
    // Writes one file per page, numbered from 1 in the order of the bundle: two pages give
    // test1.pdf and test2.pdf. The names are the same in each run, so a later run uses the same
    // paths again.
    for (ETPhotoFunPage* page : bundle->pages()) {
        const QString file =
            ETPlatformIndependent::instance()->tempDir().filePath(QStringLiteral("test%1.pdf").arg(number++));
        bundle->scene()->renderPageAsPDF(QFileInfo(file), page, 0x623000);
        qCDebug(zelkLog).noquote() << QStringLiteral("ETPhotoFunControllerCommands::writeCurrentSceneToPdf() ") + file;
    }
}

void ETPhotoFunControllerCommands::editBorder()
{
    noteCommand("editBorder");
    ETPhotoFunArea* area = myEditor.currentArea();
    if (!area)
        return;
    // The dialog works on these local copies through pointers, so cancelling it leaves the area
    // untouched. They are filled from the current area even when the result is later applied to
    // many.
    int width = area->borderWidth();
    QColor colour = area->borderColor();
    ETShadowConfig shadow = area->shadow();
    // The dialog may set this to 1 for the areas of the visible pages or to 2 for those of all
    // pages in the page list. The starting value 0 means the current area alone, and 2 without a
    // page list model also falls back to that.
    int scope = 0;
    // A picture shaped by a mask is reported to the dialog as such. For an area that is no picture
    // the cast gives null and masked is false.
    const auto* picture = qobject_cast<const ETPhotoFunImageAbstract*>(area);
    const bool masked = picture && picture->fading();
    if (!ETPhotoFunDialogFactory::instance()->borderDialog(&width, &colour, &shadow, area->image(), &scope, masked))
        return;
    ETPhotoFunAreaList areas;
    if (scope == 1) {
        for (ETPhotoFunPage* page : myEditor.visiblePages())
            areas += page->areas().filterByType(0x1FF);
    } else if (scope == 2 && myEditor.pageListModel()) {
        for (int i = 0; i < myEditor.pageListModel()->count(); ++i)
            areas += myEditor.pageListModel()->page(i)->areas().filterByType(0x1FF);
    } else {
        areas = {area};
    }
    // Areas that keep their frames and take no shadow are left alone.
    areas.removeIf([](ETPhotoFunArea* candidate) { return !candidate->isResizable() && !candidate->canHaveShadow(); });
    // One call takes the whole list, so all areas get the same width, colour and shadow. The
    // filter above applies to the single current area as well, and the list can therefore be empty
    // here.
    ETUndoManager::instance()->setBorderAndShadow(areas, width, colour, shadow);
}

void ETPhotoFunControllerCommands::gotoFirstDoublePage()
{
    noteCommand("gotoFirstDoublePage");
    // Does nothing when the first spread is already shown, which avoids changing to the same page
    // again.
    if (myEditor.navigation()->currentDoublePageRow() != 0)
        myEditor.gotoDoublePage(0);
}

void ETPhotoFunControllerCommands::gotoLastDoublePage()
{
    noteCommand("gotoLastDoublePage");
    // Rows count from 0: with 8 spreads the last row is 7.
    const int last = myEditor.navigation()->spreadCount() - 1;
    if (myEditor.navigation()->currentDoublePageRow() != last)
        myEditor.gotoDoublePage(last);
}

void ETPhotoFunControllerCommands::printLayoutOnActivePage()
{
    noteCommand("printLayoutOnActivePage");
    // The page under the current area comes first. The editor's current page is used only if there
    // is no area or the area's position names no page.
    ETPhotoFunPage* page = nullptr;
    if (ETPhotoFunArea* area = myEditor.currentArea())
        page = ETPhotoFunPosition::boundingPosition(area->position()).page();
    if (!page)
        page = myEditor.currentPage();
    if (!page)
        return;
    ETRequesterController::instance()->showText(ETPhotoFunController::tr("Layout"), myEditor.layout()->layoutText(page));
}

void ETPhotoFunControllerCommands::moveByArrowKey(QPoint offset)
{
    // Presses of the arrow keys in a row fold into one step of the history,
    // and into no step of another kind before or after them.
    ETUndoStack* stack = ETUndoManager::instance()->undoStack();
    // The run that was in force before is remembered and put back after the move, so a caller that
    // has opened a run of its own finds it again. The move has to stand between the two beginRun
    // calls, or its step would not belong to the arrow keys.
    const int outer = stack->currentRun();
    stack->beginRun(ETUndoStack::ArrowKeysRun);
    myEditor.areaActions()->moveSelectedAreasBy(offset);
    stack->beginRun(outer);
}

void ETPhotoFunControllerCommands::moveAreaUp()
{
    noteCommand("moveAreaUp");
    // The y axis points down, so up is a negative y. All four arrow commands move by the same
    // distance of 5.
    moveByArrowKey(QPoint(0, -5));
}

void ETPhotoFunControllerCommands::moveAreaDown()
{
    noteCommand("moveAreaDown");
    moveByArrowKey(QPoint(0, 5));
}

void ETPhotoFunControllerCommands::moveAreaLeft()
{
    noteCommand("moveAreaLeft");
    moveByArrowKey(QPoint(-5, 0));
}

void ETPhotoFunControllerCommands::moveAreaRight()
{
    noteCommand("moveAreaRight");
    moveByArrowKey(QPoint(5, 0));
}

void ETPhotoFunControllerCommands::alignAreaRotation()
{
    noteCommand("alignAreaRotation");
    const ETPhotoFunAreaList areas = myEditor.selectedAreas();
    if (areas.isEmpty())
        return;
    // The first selected area is the model and is not changed itself. If the selection has the
    // rotations 30, 0 and 90, the second and third area become 30.
    const int rotation = areas.first()->rotation();
    const ETPhotoFunAreaList rest = areas.mid(1);
    QList<QPoint> centres;
    QList<int> rotations;
    // Both lists must stay in step with rest, entry by entry. The centres are passed unchanged, so
    // the areas turn on the spot and do not shift.
    for (ETPhotoFunArea* area : rest) {
        centres.append(area->position().center());
        rotations.append(rotation);
    }
    ETUndoManager::instance()->setCentersAndRotations(rest, centres, rotations);
}

void ETPhotoFunControllerCommands::matchAreaSizes()
{
    noteCommand("matchAreaSizes");
    const ETPhotoFunAreaList areas = myEditor.selectedAreas();
    if (areas.isEmpty())
        return;
    // The first selected area gives the size and stays as it is; the others keep their top left
    // corner. With a model of 600 by 400, an area at (100, 200) of 300 by 300 becomes 600 by 400,
    // still at (100, 200).
    const QSize size = areas.first()->size();
    const ETPhotoFunAreaList rest = areas.mid(1);
    QList<ETPhotoFunPosition> positions;
    for (ETPhotoFunArea* area : rest) {
        ETPhotoFunPosition position = area->position();
        // An area that may not be resized still adds its old position to the list. Leaving it out
        // would move the later positions one place up and give them to the wrong areas.
        if (myEditor.areaActions()->mayResize(area))
            position.setRect(QRect(position.rect().topLeft(), size));
        positions.append(position);
    }
    ETUndoManager::instance()->setPositions(rest, positions);
}

void ETPhotoFunControllerCommands::adjustTextboxMargin()
{
    noteCommand("adjustTextboxMargin");
    auto* text = qobject_cast<ETPhotoFunText*>(myEditor.currentArea());
    // The cast alone is not enough: a text object can have an area type other than TEXTAREA, and
    // such an area is not edited here.
    if (!text || text->areaType() != TEXTAREA)
        return;
    // The margin is read from the root frame of the text document and the outline is a copy.
    // Neither reaches the text until the dialog is accepted, and both are then set in one undo
    // call.
    double margin = text->document()->rootFrame()->frameFormat().margin();
    ETTextOutline outline = text->outline();
    if (ETPhotoFunDialogFactory::instance()->textAreaDialog(&margin, &outline))
        ETUndoManager::instance()->setTextMargin(text, margin, outline);
}

void ETPhotoFunControllerCommands::framePositioningDialog()
{
    noteCommand("framePositioningDialog");
    myEditor.areaActions()->runFramePositionDialog(nullptr);
}

void ETPhotoFunControllerCommands::configurePageNumbering()
{
    noteCommand("configurePageNumbering");
    auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(myEditor.photoFunModel());
    if (!book)
        return;
    using Settings = ETUndoCommandFunModelSetPageNumbering::Settings;
    // The settings must be taken before the dialog opens, because the dialog writes straight into
    // the book and the old values would be lost for undo.
    const Settings before = Settings::of(book);
    if (!ETPhotoFunDialogFactory::instance()->pageNumberingDialog(book))
        return;
    const Settings after = Settings::of(book);
    // Accepting the dialog without a change adds no step to the history.
    if (after == before)
        return;
    // The dialog wrote into the book; the step of the history puts the old
    // settings back on undo and renews the numbers on the pages either way.
    QPointer<ETPhotoFunControllerPageCount> pageCount = myEditor.pageCount();
    // The function is kept with the step and may be called long after this method has returned. It
    // therefore holds a QPointer by value, which turns null once the page count object is deleted,
    // and the update is then skipped.
    ETUndoManager::instance()->setPageNumbering(book, before, after, [pageCount] {
        if (pageCount)
            pageCount->updatePageNumbering();
    });
}

void ETPhotoFunControllerCommands::snapToGrid()
{
    noteCommand("snapToGrid");
    // The plain command passes the bottom and right flags together; the four commands below pass
    // one side each.
    myEditor.areaActions()->snapToGrid(Qt::AlignBottom | Qt::AlignRight);
}

void ETPhotoFunControllerCommands::snapToGridLeft()
{
    noteCommand("snapToGridLeft");
    myEditor.areaActions()->snapToGrid(Qt::AlignLeft);
}

void ETPhotoFunControllerCommands::snapToGridRight()
{
    noteCommand("snapToGridRight");
    myEditor.areaActions()->snapToGrid(Qt::AlignRight);
}

void ETPhotoFunControllerCommands::snapToGridTop()
{
    noteCommand("snapToGridTop");
    myEditor.areaActions()->snapToGrid(Qt::AlignTop);
}

void ETPhotoFunControllerCommands::snapToGridBottom()
{
    noteCommand("snapToGridBottom");
    myEditor.areaActions()->snapToGrid(Qt::AlignBottom);
}

void ETPhotoFunControllerCommands::currentImage2BackgroundLeft()
{
    noteCommand("currentImage2BackgroundLeft");
    currentPictureToBackground(this, BackgroundOnFirstPage);
}

void ETPhotoFunControllerCommands::currentImage2BackgroundRight()
{
    noteCommand("currentImage2BackgroundRight");
    currentPictureToBackground(this, BackgroundOnLastPage);
}

void ETPhotoFunControllerCommands::currentImage2BackgroundBoth()
{
    noteCommand("currentImage2BackgroundBoth");
    currentPictureToBackground(this, BackgroundOnSpread);
}

void ETPhotoFunControllerCommands::textColorButtonTriggered()
{
    // The form without an argument passes null, which stands for no given colour; commandColour
    // receives it and supplies the colour to use. The two other colour commands are built the same
    // way.
    textColorButtonTriggered(nullptr);
}

void ETPhotoFunControllerCommands::textColorButtonTriggered(QColor* color)
{
    if (!color)
        noteCommand("textColorButtonTriggered");
    else
        noteCommand("textColorButtonTriggered(QColor*)");
    // The colour is settled once before the loop over the texts, so all selected texts get the
    // same one. The function below refers to this local variable, which is why formatTexts has to
    // run it before this method returns.
    const QColor colour = myEditor.areaActions()->commandColour(color, 107);
    myEditor.formatTexts(myEditor.areaActions()->selectedTextAreas(), [&colour](ETPhotoFunText* text) {
        // Whether the whole text or only a part of it is formatted is decided for each text on its
        // own, at the moment it is formatted.
        text->setTextColor(colour, ETPhotoFunControllerAreaActions::formatsWholeText(text));
    });
}

void ETPhotoFunControllerCommands::textBGColorButtonTriggered()
{
    textBGColorButtonTriggered(nullptr);
}

void ETPhotoFunControllerCommands::textBGColorButtonTriggered(QColor* color)
{
    if (!color)
        noteCommand("textBGColorButtonTriggered");
    else
        noteCommand("textBGColorButtonTriggered(QColor*)");
    const QColor colour = myEditor.areaActions()->commandColour(color, 131);
    // Unlike the text colour, this format takes no flag for the whole text.
    myEditor.formatTexts(myEditor.areaActions()->selectedTextAreas(),
                         [&colour](ETPhotoFunText* text) { text->setTextBGColor(colour); });
}

void ETPhotoFunControllerCommands::textboxColorButtonTriggered()
{
    textboxColorButtonTriggered(nullptr);
}

void ETPhotoFunControllerCommands::textboxColorButtonTriggered(QColor* color)
{
    if (!color)
        noteCommand("textboxColorButtonTriggered");
    else
        noteCommand("textboxColorButtonTriggered(QColor*)");
    const QColor colour = myEditor.areaActions()->commandColour(color, 132);
    // The colour of the box belongs to the area and not to its letters, so it goes to the undo
    // manager text by text instead of through formatTexts.
    for (ETPhotoFunText* text : myEditor.areaActions()->selectedTextAreas())
        ETUndoManager::instance()->setBackgroundColor(text, colour);
}

void ETPhotoFunControllerCommands::toggleTextBold(bool on)
{
    // The new state is part of the noted name: switching on gives toggleTextBold(1), switching off
    // toggleTextBold(0).
    noteCommand(QStringLiteral("toggleTextBold(%1)").arg(on ? 1 : 0));
    myEditor.formatTexts(myEditor.areaActions()->selectedTextAreas(),
                         [on](ETPhotoFunText* text) {
                             text->toggleTextBold(on, ETPhotoFunControllerAreaActions::formatsWholeText(text));
                         });
}

void ETPhotoFunControllerCommands::toggleTextItalics(bool on)
{
    noteCommand(QStringLiteral("toggleTextItalics(%1)").arg(on ? 1 : 0));
    myEditor.formatTexts(myEditor.areaActions()->selectedTextAreas(),
                         [on](ETPhotoFunText* text) {
                             text->toggleTextItalics(on, ETPhotoFunControllerAreaActions::formatsWholeText(text));
                         });
}

void ETPhotoFunControllerCommands::toggleTextUnderlined(bool on)
{
    noteCommand(QStringLiteral("toggleTextUnderlined(%1)").arg(on ? 1 : 0));
    myEditor.formatTexts(myEditor.areaActions()->selectedTextAreas(),
                         [on](ETPhotoFunText* text) {
                             text->toggleTextUnderlined(on, ETPhotoFunControllerAreaActions::formatsWholeText(text));
                         });
}

void ETPhotoFunControllerCommands::setABKOnAreas(bool on)
{
    noteCommand(QStringLiteral("setABKOnAreas(%1)").arg(on ? 1 : 0));
    ETUndoManager::instance()->setABK(myEditor.selectedAreas(), on);
    // The action is set to the same state as the areas, so that what it shows agrees with what was
    // just applied.
    myEditor.areaActions()->setABKActionState(on);
}

void ETPhotoFunControllerCommands::downloadMoreCliparts()
{
    noteCommand("downloadMoreCliparts");
    qCDebug(zelkLog).noquote() << QStringLiteral("ETPhotoFunControllerCommands::downloadMoreCliparts()");
    // The signal belongs to the editor and is emitted on its behalf, so receivers connect to the
    // editor and not to this object. The number tells the kind of content: 2 for cliparts here, 3,
    // 0 and 1 in the three methods below.
    emit myEditor.addOnDownloadRequested(2);
}

void ETPhotoFunControllerCommands::downloadMoreFadings()
{
    noteCommand("downloadMoreFadings");
    emit myEditor.addOnDownloadRequested(3);
}

void ETPhotoFunControllerCommands::downloadMoreBackgrounds()
{
    emit myEditor.addOnDownloadRequested(0);
}

void ETPhotoFunControllerCommands::downloadMoreContent()
{
    qCDebug(zelkLog).noquote() << QStringLiteral("ETPhotoFunControllerCommands::downloadMoreContent()");
    emit myEditor.addOnDownloadRequested(1);
}

void ETPhotoFunControllerCommands::deleteArea()
{
    myEditor.areaActions()->deleteArea(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::clearArea()
{
    if (ETPhotoFunArea* area = myEditor.currentArea())
        ETUndoManager::instance()->clearContent(area);
    // The actions are refreshed even when there was no area to clear.
    myEditor.toggleActions();
}

void ETPhotoFunControllerCommands::pullUp()
{
    ETUndoManager::instance()->pullUp(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::pushDown()
{
    ETUndoManager::instance()->pushDown(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::centerContent()
{
    ETUndoManager::instance()->centerContent(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::optiFillContent()
{
    ETUndoManager::instance()->optiFillContent(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::setTextFamily(const QString& family)
{
    qCDebug(zelkLog).noquote() << QStringLiteral("CP: family=%1").arg(family);
    // The family goes into the text settings before any text is formatted, so the choice is kept
    // even if no text is selected.
    myEditor.textSettings()->setFontFamily(family);
    myEditor.formatTexts(myEditor.areaActions()->selectedTextAreas(),
                         [&family](ETPhotoFunText* text) {
                             text->setTextFamily(family, ETPhotoFunControllerAreaActions::formatsWholeText(text));
                         });
}

void ETPhotoFunControllerCommands::setTextSize(const QString& size)
{
    qCDebug(zelkLog).noquote() << QStringLiteral("CP: textsize=%1").arg(size);
    // The size arrives as text and is converted once; the settings and the texts then use the same
    // number. The texts take it as an unsigned value, so it must not be negative: -1 would turn
    // into a huge size.
    const int stored = myEditor.areaActions()->storedTextSize(size);
    myEditor.textSettings()->setFontSize(stored);
    myEditor.formatTexts(myEditor.areaActions()->selectedTextAreas(),
                         [stored](ETPhotoFunText* text) {
                             text->setTextSize(uint(stored), ETPhotoFunControllerAreaActions::formatsWholeText(text));
                         });
}

void ETPhotoFunControllerCommands::changeTemplateByDoubleClick(ETTemplate* theTemplate)
{
    myEditor.layout()->changeTemplateByDoubleClick(theTemplate);
}

void ETPhotoFunControllerCommands::removeImageBackgroundOnVisiblePages()
{
    myEditor.layout()->removeImageBackgrounds(myEditor.visiblePages());
}
