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
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"
#include "ETUndoStack.h"

#include <QColor>
#include <QDebug>
#include <QFileInfo>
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

enum PictureBackgroundPlace { BackgroundOnFirstPage, BackgroundOnLastPage, BackgroundOnSpread };

// The current picture area's picture becomes a page background and the area goes.
void currentPictureToBackground(ETPhotoFunControllerCommands* commands, PictureBackgroundPlace place)
{
    auto* area = qobject_cast<ETPhotoFunImage*>(commands->editor().currentArea());
    const ETPhotoFunPageList pages = commands->editor().visiblePages();
    if (!area || pages.isEmpty())
        return;
    if (place == BackgroundOnSpread) {
        // Every visible page must take a picture background.
        for (ETPhotoFunPage* page : pages) {
            if (!page->properties().allowsAreaType(IMAGEBACKGROUNDAREA))
                return;
        }
    }
    commands->editor().setImageBackground(place == BackgroundOnLastPage ? pages.last() : pages.first(), area,
                               place == BackgroundOnSpread);
    commands->deleteArea();
}

} // namespace

void ETPhotoFunControllerCommands::rotateCW()
{
    record("rotateCW");
    myEditor.m_areaActions->rotateSelection(90);
}

void ETPhotoFunControllerCommands::rotateCCW()
{
    record("rotateCCW");
    myEditor.m_areaActions->rotateSelection(270);
}

void ETPhotoFunControllerCommands::hardRotateCW()
{
    record("hardRotateCW");
    if (!myEditor.selectedAreas().isEmpty())
        ETUndoManager::instance()->rotateContentCW(myEditor.selectedAreas());
}

void ETPhotoFunControllerCommands::hardRotateCCW()
{
    record("hardRotateCCW");
    if (!myEditor.selectedAreas().isEmpty())
        ETUndoManager::instance()->rotateContentCCW(myEditor.selectedAreas());
}

void ETPhotoFunControllerCommands::findOnLeftHandSide()
{
    record("findOnLeftHandSide");
    myEditor.m_areaActions->findOnLeftHandSide(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::findSimilarImages()
{
    record("findSimilarImages");
    myEditor.m_areaActions->findSimilarImages(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::setTextAlignLeft()
{
    record("setTextAlignLeft");
    myEditor.m_areaActions->setTextAlign(Qt::AlignLeft);
}

void ETPhotoFunControllerCommands::setTextAlignRight()
{
    record("setTextAlignRight");
    myEditor.m_areaActions->setTextAlign(Qt::AlignRight);
}

void ETPhotoFunControllerCommands::setTextAlignBlock()
{
    record("setTextAlignBlock");
    myEditor.m_areaActions->setTextAlign(Qt::AlignJustify);
}

void ETPhotoFunControllerCommands::setTextAlignCentered()
{
    record("setTextAlignCentered");
    myEditor.m_areaActions->setTextAlign(Qt::AlignHCenter);
}

void ETPhotoFunControllerCommands::alignAreasLeft()
{
    record("alignAreasLeft");
    myEditor.m_areaActions->alignSelectedAreas(Qt::AlignLeft);
}

void ETPhotoFunControllerCommands::alignAreasRight()
{
    record("alignAreasRight");
    myEditor.m_areaActions->alignSelectedAreas(Qt::AlignRight);
}

void ETPhotoFunControllerCommands::alignAreasTop()
{
    record("alignAreasTop");
    myEditor.m_areaActions->alignSelectedAreas(Qt::AlignTop);
}

void ETPhotoFunControllerCommands::alignAreasBottom()
{
    record("alignAreasBottom");
    myEditor.m_areaActions->alignSelectedAreas(Qt::AlignBottom);
}

void ETPhotoFunControllerCommands::newImageArea()
{
    record("newImageArea");
    myEditor.m_areaActions->createArea(IMAGEAREA, QString());
}

void ETPhotoFunControllerCommands::newTextArea()
{
    record("newTextArea");
    myEditor.m_areaActions->createArea(TEXTAREA, QString());
}

void ETPhotoFunControllerCommands::clearOrDeleteAreas()
{
    record("clearOrDeleteAreas");
    myEditor.m_areaActions->clearOrDeleteAreas(myEditor.selectedAreas());
}

void ETPhotoFunControllerCommands::saveAs()
{
    record("saveAs");
    myEditor.savePhotoFunProductAs();
}

void ETPhotoFunControllerCommands::zoomIn()
{
    record("zoomIn");
    myEditor.m_areaActions->zoomIn(0.05);
}

void ETPhotoFunControllerCommands::zoomOut()
{
    record("zoomOut");
    myEditor.m_areaActions->zoomOut(0.05);
}

void ETPhotoFunControllerCommands::gotoNextDoublePage()
{
    record("gotoNextDoublePage");
    const int row = myEditor.m_navigation->currentDoublePageRow();
    if (row < myEditor.m_spreadModel->rowCount() - 1)
        myEditor.gotoDoublePage(row + 1);
}

void ETPhotoFunControllerCommands::gotoPreviousDoublePage()
{
    record("gotoPreviousDoublePage");
    const int row = myEditor.m_navigation->currentDoublePageRow();
    if (row > 0)
        myEditor.gotoDoublePage(row - 1);
}

void ETPhotoFunControllerCommands::rotateDisplayLeft()
{
    record("rotateDisplayLeft");
    myEditor.m_navigation->setDisplayRotation(myEditor.m_displayRotation <= 89 ? 270 : myEditor.m_displayRotation - 90);
}

void ETPhotoFunControllerCommands::rotateDisplayRight()
{
    record("rotateDisplayRight");
    myEditor.m_navigation->setDisplayRotation(myEditor.m_displayRotation > 180 ? 0 : myEditor.m_displayRotation + 90);
}

void ETPhotoFunControllerCommands::saveLayout()
{
    record("saveLayout");
    myEditor.m_areaActions->saveLayout(nullptr);
}

void ETPhotoFunControllerCommands::editContent()
{
    record("editContent");
    myEditor.m_areaActions->editContent(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::removeBackgroundTemplateOnVisiblePages()
{
    record("removeBackgroundTemplateOnVisiblePages");
    QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>> pairs;
    const ETProductType type = myEditor.currentProductType();
    const QString theme = myEditor.currentTheme().id();
    for (ETPhotoFunPage* page : myEditor.visiblePages()) {
        for (ETTemplate* templ : type.defaultTemplates(theme, page->type(), page->alignment(), 1)) {
            if (templ && templ->category() == 2)
                pairs.append({page, {templ}});
        }
    }
    if (!pairs.isEmpty())
        ETUndoManager::instance()->pages()->setTemplatesOnPages(pairs, 0, 0);
}

void ETPhotoFunControllerCommands::removeThemeFullPageContentOnVisiblePages()
{
    record("removeThemeFullPageContentOnVisiblePages");
    for (ETPhotoFunPage* page : myEditor.visiblePages())
        ETUndoManager::instance()->removeContent(page, 500);
}

void ETPhotoFunControllerCommands::moveAreaToBack()
{
    record("moveAreaToBack");
    if (myEditor.currentArea())
        pushDown();
}

void ETPhotoFunControllerCommands::moveAreaToFront()
{
    record("moveAreaToFront");
    if (myEditor.currentArea())
        pullUp();
}

void ETPhotoFunControllerCommands::searchImage()
{
    record("searchImage");
    // The storyboard gets out of the way of the search window.
    if (ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Storyboard)) {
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
        if (ETPhotoFunArea* area = bundle->areas(ABSTRACTIMAGEAREA, 2).value(0, nullptr))
            picture = area->image();
    }
    ETPictureAccess::instance()->openOnlineSearch(picture);
}

void ETPhotoFunControllerCommands::triggerAutoLayout()
{
    record("triggerAutoLayout");
    ETPhotoFunPageList pages;
    for (ETPhotoFunArea* area : myEditor.selectedAreas()) {
        ETPhotoFunPage* page = ETPhotoFunControllerAreaActions::pageHoldingArea(area);
        if (page && !pages.contains(page))
            pages.append(page);
    }
    if (pages.isEmpty())
        pages = myEditor.visiblePages();
    if (pages.isEmpty())
        return;
    ETAutoLayoutAccess::instance()->fire(pages);
    // The pictures of the new layout become the selection.
    ETPhotoFunAreaList pictures;
    if (pages.size() == 1) {
        pictures = pages.first()->areas().filterByType(IMAGEAREA);
    } else if (ETFotoBookPageBundle* bundle = myEditor.activeBundle()) {
        pictures = bundle->areas(IMAGEAREA, 3);
    }
    myEditor.m_areaActions->selectAreas(pictures, false);
}

void ETPhotoFunControllerCommands::writeCurrentSceneToPdf()
{
    record("writeCurrentSceneToPdf");
    ETFotoBookPageBundle* bundle = myEditor.activeBundle();
    if (!bundle || !bundle->scene())
        return;
    // Debugging output goes to the private work folder, never to a fixed drive.
    int number = 1;
    for (ETPhotoFunPage* page : bundle->pages()) {
        const QString file =
            ETPlatformIndependent::instance()->tempDir().filePath(QStringLiteral("test%1.pdf").arg(number++));
        bundle->scene()->renderPageAsPDF(QFileInfo(file), page, 0x623000);
        qCDebug(zelkLog).noquote() << QStringLiteral("ETPhotoFunControllerCommands::writeCurrentSceneToPdf() ") + file;
    }
}

void ETPhotoFunControllerCommands::editBorder()
{
    record("editBorder");
    ETPhotoFunArea* area = myEditor.currentArea();
    if (!area)
        return;
    int width = area->borderWidth();
    QColor colour = area->borderColor();
    ETShadowConfig shadow = area->shadow();
    int scope = 0;
    if (!ETPhotoFunDialogFactory::instance()->borderDialog(&width, &colour, &shadow, area->image(), &scope))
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
    ETUndoManager::instance()->setBorderAndShadow(areas, width, colour, shadow);
}

void ETPhotoFunControllerCommands::gotoFirstDoublePage()
{
    record("gotoFirstDoublePage");
    if (myEditor.m_navigation->currentDoublePageRow() != 0)
        myEditor.gotoDoublePage(0);
}

void ETPhotoFunControllerCommands::gotoLastDoublePage()
{
    record("gotoLastDoublePage");
    const int last = myEditor.m_spreadModel->rowCount() - 1;
    if (myEditor.m_navigation->currentDoublePageRow() != last)
        myEditor.gotoDoublePage(last);
}

void ETPhotoFunControllerCommands::printLayoutOnActivePage()
{
    record("printLayoutOnActivePage");
    ETPhotoFunPage* page = nullptr;
    if (ETPhotoFunArea* area = myEditor.currentArea())
        page = ETPhotoFunPosition::boundingPosition(area->position()).page();
    if (!page)
        page = myEditor.currentPage();
    if (!page)
        return;
    ETRequesterController::instance()->showText(ETPhotoFunController::tr("Layout"), myEditor.m_layout->layoutText(page));
}

void ETPhotoFunControllerCommands::moveByArrowKey(QPoint offset)
{
    // Presses of the arrow keys in a row fold into one step of the history,
    // and into no step of another kind before or after them.
    ETUndoStack* stack = ETUndoManager::instance()->undoStack();
    const int outer = stack->currentRun();
    stack->beginRun(ETUndoStack::ArrowKeysRun);
    myEditor.m_areaActions->moveSelectedAreasBy(offset);
    stack->beginRun(outer);
}

void ETPhotoFunControllerCommands::moveAreaUp()
{
    record("moveAreaUp");
    moveByArrowKey(QPoint(0, -5));
}

void ETPhotoFunControllerCommands::moveAreaDown()
{
    record("moveAreaDown");
    moveByArrowKey(QPoint(0, 5));
}

void ETPhotoFunControllerCommands::moveAreaLeft()
{
    record("moveAreaLeft");
    moveByArrowKey(QPoint(-5, 0));
}

void ETPhotoFunControllerCommands::moveAreaRight()
{
    record("moveAreaRight");
    moveByArrowKey(QPoint(5, 0));
}

void ETPhotoFunControllerCommands::alignAreaRotation()
{
    record("alignAreaRotation");
    const ETPhotoFunAreaList areas = myEditor.selectedAreas();
    if (areas.isEmpty())
        return;
    const int rotation = areas.first()->rotation();
    const ETPhotoFunAreaList rest = areas.mid(1);
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : rest) {
        centres.append(area->position().center());
        rotations.append(rotation);
    }
    ETUndoManager::instance()->setCentersAndRotations(rest, centres, rotations);
}

void ETPhotoFunControllerCommands::matchAreaSizes()
{
    record("matchAreaSizes");
    const ETPhotoFunAreaList areas = myEditor.selectedAreas();
    if (areas.isEmpty())
        return;
    const QSize size = areas.first()->size();
    const ETPhotoFunAreaList rest = areas.mid(1);
    QList<ETPhotoFunPosition> positions;
    for (ETPhotoFunArea* area : rest) {
        ETPhotoFunPosition position = area->position();
        if (myEditor.m_areaActions->mayResize(area))
            position.setRect(QRect(position.rect().topLeft(), size));
        positions.append(position);
    }
    ETUndoManager::instance()->setPositions(rest, positions);
}

void ETPhotoFunControllerCommands::adjustTextboxMargin()
{
    record("adjustTextboxMargin");
    auto* text = qobject_cast<ETPhotoFunText*>(myEditor.currentArea());
    if (!text || text->areaType() != TEXTAREA)
        return;
    double margin = text->document()->rootFrame()->frameFormat().margin();
    ETTextOutline outline = text->outline();
    if (ETPhotoFunDialogFactory::instance()->textAreaDialog(&margin, &outline))
        ETUndoManager::instance()->setTextMargin(text, margin, outline);
}

void ETPhotoFunControllerCommands::framePositioningDialog()
{
    record("framePositioningDialog");
    myEditor.m_areaActions->runFramePositionDialog(nullptr);
}

void ETPhotoFunControllerCommands::configurePageNumbering()
{
    record("configurePageNumbering");
    auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(myEditor.m_model);
    if (book && ETPhotoFunDialogFactory::instance()->pageNumberingDialog(book))
        myEditor.m_pageCount->updatePageNumbering();
}

void ETPhotoFunControllerCommands::snapToGrid()
{
    record("snapToGrid");
    myEditor.m_areaActions->snapToGrid(Qt::AlignBottom | Qt::AlignRight);
}

void ETPhotoFunControllerCommands::snapToGridLeft()
{
    record("snapToGridLeft");
    myEditor.m_areaActions->snapToGrid(Qt::AlignLeft);
}

void ETPhotoFunControllerCommands::snapToGridRight()
{
    record("snapToGridRight");
    myEditor.m_areaActions->snapToGrid(Qt::AlignRight);
}

void ETPhotoFunControllerCommands::snapToGridTop()
{
    record("snapToGridTop");
    myEditor.m_areaActions->snapToGrid(Qt::AlignTop);
}

void ETPhotoFunControllerCommands::snapToGridBottom()
{
    record("snapToGridBottom");
    myEditor.m_areaActions->snapToGrid(Qt::AlignBottom);
}

void ETPhotoFunControllerCommands::currentImage2BackgroundLeft()
{
    record("currentImage2BackgroundLeft");
    currentPictureToBackground(this, BackgroundOnFirstPage);
}

void ETPhotoFunControllerCommands::currentImage2BackgroundRight()
{
    record("currentImage2BackgroundRight");
    currentPictureToBackground(this, BackgroundOnLastPage);
}

void ETPhotoFunControllerCommands::currentImage2BackgroundBoth()
{
    record("currentImage2BackgroundBoth");
    currentPictureToBackground(this, BackgroundOnSpread);
}

void ETPhotoFunControllerCommands::textColorButtonTriggered()
{
    textColorButtonTriggered(nullptr);
}

void ETPhotoFunControllerCommands::textColorButtonTriggered(QColor* color)
{
    if (!color)
        record("textColorButtonTriggered");
    else
        record("textColorButtonTriggered(QColor*)");
    const QColor colour = myEditor.m_areaActions->commandColour(color, 107);
    for (ETPhotoFunText* text : myEditor.m_areaActions->selectedTextAreas())
        text->setTextColor(colour, false);
}

void ETPhotoFunControllerCommands::textBGColorButtonTriggered()
{
    textBGColorButtonTriggered(nullptr);
}

void ETPhotoFunControllerCommands::textBGColorButtonTriggered(QColor* color)
{
    if (!color)
        record("textBGColorButtonTriggered");
    else
        record("textBGColorButtonTriggered(QColor*)");
    const QColor colour = myEditor.m_areaActions->commandColour(color, 131);
    for (ETPhotoFunText* text : myEditor.m_areaActions->selectedTextAreas())
        text->setTextBGColor(colour);
}

void ETPhotoFunControllerCommands::textboxColorButtonTriggered()
{
    textboxColorButtonTriggered(nullptr);
}

void ETPhotoFunControllerCommands::textboxColorButtonTriggered(QColor* color)
{
    if (!color)
        record("textboxColorButtonTriggered");
    else
        record("textboxColorButtonTriggered(QColor*)");
    const QColor colour = myEditor.m_areaActions->commandColour(color, 132);
    for (ETPhotoFunText* text : myEditor.m_areaActions->selectedTextAreas())
        ETUndoManager::instance()->setBackgroundColor(text, colour);
}

void ETPhotoFunControllerCommands::toggleTextBold(bool on)
{
    record(QStringLiteral("toggleTextBold(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : myEditor.m_areaActions->selectedTextAreas())
        text->toggleTextBold(on, false);
}

void ETPhotoFunControllerCommands::toggleTextItalics(bool on)
{
    record(QStringLiteral("toggleTextItalics(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : myEditor.m_areaActions->selectedTextAreas())
        text->toggleTextItalics(on, false);
}

void ETPhotoFunControllerCommands::toggleTextUnderlined(bool on)
{
    record(QStringLiteral("toggleTextUnderlined(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : myEditor.m_areaActions->selectedTextAreas())
        text->toggleTextUnderlined(on, false);
}

void ETPhotoFunControllerCommands::setABKOnAreas(bool on)
{
    record(QStringLiteral("setABKOnAreas(%1)").arg(on ? 1 : 0));
    ETUndoManager::instance()->setABK(myEditor.selectedAreas(), on);
    myEditor.m_areaActions->setABKActionState(on);
}

void ETPhotoFunControllerCommands::downloadMoreCliparts()
{
    record("downloadMoreCliparts");
    qCDebug(zelkLog).noquote() << QStringLiteral("ETPhotoFunControllerCommands::downloadMoreCliparts()");
    emit myEditor.addOnDownloadRequested(2);
}

void ETPhotoFunControllerCommands::downloadMoreFadings()
{
    record("downloadMoreFadings");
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
    myEditor.m_areaActions->deleteArea(myEditor.currentArea());
}

void ETPhotoFunControllerCommands::clearArea()
{
    if (ETPhotoFunArea* area = myEditor.currentArea())
        ETUndoManager::instance()->clearContent(area);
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
    myEditor.textSettings()->setFontFamily(family);
    for (ETPhotoFunText* text : myEditor.m_areaActions->selectedTextAreas())
        text->setTextFamily(family, false);
}

void ETPhotoFunControllerCommands::setTextSize(const QString& size)
{
    qCDebug(zelkLog).noquote() << QStringLiteral("CP: textsize=%1").arg(size);
    const int stored = myEditor.m_areaActions->storedTextSize(size);
    myEditor.textSettings()->setFontSize(stored);
    for (ETPhotoFunText* text : myEditor.m_areaActions->selectedTextAreas())
        text->setTextSize(uint(stored), false);
}

void ETPhotoFunControllerCommands::changeTemplateByDoubleClick(ETTemplate* theTemplate)
{
    myEditor.m_layout->changeTemplateByDoubleClick(theTemplate);
}

void ETPhotoFunControllerCommands::removeImageBackgroundOnVisiblePages()
{
    myEditor.m_layout->removeImageBackgrounds(myEditor.visiblePages());
}
