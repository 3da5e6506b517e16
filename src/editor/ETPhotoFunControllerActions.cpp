#include "ETPhotoFunController.h"

#include "ETAbstractDecoration.h"
#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETAutoLayoutAccess.h"
#include "ETColorSelectionButton.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETDecorationClipart.h"
#include "ETDecorationFading.h"
#include "ETDecorationRegistry.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETEditorSelectionFacts.h"
#include "ETFilterController.h"
#include "ETFontTester.h"
#include "ETFotoBookPageBundle.h"
#include "ETFramePositionDialog.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETImageList.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETItemPrintFun.h"
#include "ETItemRegistry.h"
#include "ETLeftSideController.h"
#include "ETLocrServiceData.h"
#include "ETLogInfo.h"
#include "ETLogger.h"
#include "ETMacroListOfCommands.h"
#include "ETMainWindow.h"
#include "ETOrderableItemList.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerClipboard.h"
#include "ETPhotoFunControllerDetail.h"
#include "ETPhotoFunControllerDrops.h"
#include "ETPhotoFunControllerLayout.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunDialogFactory.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunModelGift.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageAlignment.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageModification.h"
#include "ETPhotoFunPageNumber.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunPreviewControllerBook.h"
#include "ETPhotoFunPreviewFactoryBook.h"
#include "ETPhotoFunText.h"
#include "ETPictureAccess.h"
#include "ETPlatformIndependent.h"
#include "ETProductSet.h"
#include "ETProductType.h"
#include "ETProgressDialogController.h"
#include "ETRequesterAnswerSource.h"
#include "ETRequesterController.h"
#include "ETSaveInBackground.h"
#include "ETShadowConfig.h"
#include "ETSpellChecker.h"
#include "ETTemplate.h"
#include "ETTemplateInsertionStrategy.h"
#include "ETTemplateList.h"
#include "ETTemplateRegistry.h"
#include "ETTemplateSelectionControllerLayouts.h"
#include "ETTextOutline.h"
#include "ETThemeFactory.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "ETUniqueFileName.h"
#include "ETUserTemplateHandler.h"
#include "ETZoomScrollArea.h"

#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLayout>
#include <QList>
#include <QMenu>
#include <QMimeData>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSize>
#include <QString>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTransform>
#include <QUndoStack>
#include <QWidget>

#include <mutex>

#include "ETMementoText.h"

#include <algorithm>

using namespace ETPhotoFunControllerDetail;

// ---- Undo

void ETPhotoFunController::undo()
{
    record("undo");
    ETUndoManager* manager = ETUndoManager::instance();
    logInfo(QStringLiteral("ETPhotoFunController::undo() commands on stack=%1").arg(undoStack()->count()));
    const int shown = m_navigation->currentDoublePageRow();
    undoStack()->undo();
    keepShownSpread(shown);
    ETActionRegistry::instance()->setEnabled(UndoAction, manager->canUndo());
    ETActionRegistry::instance()->setEnabled(RedoAction, manager->canRedo());
    toggleActions();
    setLayoutChooserIndex(4);
}

void ETPhotoFunController::redo()
{
    record("redo");
    ETUndoManager* manager = ETUndoManager::instance();
    const int shown = m_navigation->currentDoublePageRow();
    undoStack()->redo();
    keepShownSpread(shown);
    ETActionRegistry::instance()->setEnabled(UndoAction, manager->canUndo());
    ETActionRegistry::instance()->setEnabled(RedoAction, manager->canRedo());
    toggleActions();
}

void ETPhotoFunController::keepShownSpread(int row)
{
    // Putting a whole document back lays its page list out anew, which takes
    // the current row from the spread selection: the spread stays the one shown.
    if (row < 0 || m_navigation->currentDoublePageRow() >= 0)
        return;
    gotoDoublePage(std::min(row, m_spreadModel->rowCount() - 1));
}

void ETPhotoFunController::beginTyping(ETPhotoFunArea* area)
{
    if (!area || area == m_typedArea)
        return;
    // A spell of typing left without its end is dropped.
    delete m_beforeTyping;
    m_typedArea = area;
    m_beforeTyping = area->createMemento();
}

void ETPhotoFunController::endTyping(ETPhotoFunArea* area)
{
    if (!area || area != m_typedArea)
        return;
    commitTyping();
    dropTyping();
    // Undo and redo are the editor's again, with the editor's state.
    ETActionRegistry::instance()->setEnabled(UndoAction, ETUndoManager::instance()->canUndo());
    ETActionRegistry::instance()->setEnabled(RedoAction, ETUndoManager::instance()->canRedo());
}

void ETPhotoFunController::commitTyping()
{
    ETPhotoFunArea* area = m_typedArea;
    // A text deleted while it was typed into is in no page any more.
    if (!area || !m_beforeTyping || !area->page())
        return;
    ETMementoArea* now = area->createMemento();
    const auto* text = qobject_cast<const ETMementoText*>(m_beforeTyping);
    if (!now || (text ? text->showsSameText(now) : m_beforeTyping->equals(now))) {
        delete now;
        return;
    }
    // The step takes the snapshot over; the typing goes on from here.
    ETMementoArea* before = m_beforeTyping;
    m_beforeTyping = now;
    ETUndoManager::instance()->typedText(area, before);
}

// ---- Action state

void ETPhotoFunController::requestCheckActions()
{
    std::lock_guard<std::recursive_mutex> lock(m_checkActionsMutex);
    if (!m_checkActionsTimer.isActive())
        m_checkActionsTimer.start(CheckActionsDelay);
}

void ETPhotoFunController::checkActions()
{
    std::lock_guard<std::recursive_mutex> lock(m_checkActionsMutex);
    ++m_checkActionsRuns;
    ETActionRegistry* actions = ETActionRegistry::instance();
    ETPhotoFunArea* area = currentArea();
    if (area && area->page())
        setQuality(area->page()->qualityLevel(area->dotsPerMM()));

    auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
    const bool pictureAtHand = area && area->hasImage();
    const bool zoomIn = picture ? picture->canZoomIn() : true;
    const bool zoomOut = picture ? picture->canZoomOut() : true;
    const bool editable = picture && picture->hasImage() && (picture->flags() == 0 || picture->flags() == 4);
    actions->setEnabled(EditPictureAction, pictureAtHand && editable);
    actions->setEnabled(ShowInFolderAction, pictureAtHand);
    actions->setEnabled(FindSimilarAction, pictureAtHand);
    actions->setEnabled(ZoomInAction, pictureAtHand && zoomIn);
    actions->setEnabled(ZoomOutAction, pictureAtHand && zoomOut);
    actions->setEnabled(FrameAndShadowAction, pictureAtHand && area->isResizable());
    for (int type = 78; type <= 89; ++type)
        actions->setEnabled(type, pictureAtHand);
    actions->setEnabled(RotatePictureCWAction, pictureAtHand);
    actions->setEnabled(RotatePictureCCWAction, pictureAtHand);

    const bool freeText = qobject_cast<ETPhotoFunText*>(area) != nullptr;
    for (int type : {17, 18, 19, 13, 14, 15, 16, 140, 143})
        actions->setEnabled(type, freeText);
    actions->setEnabled(PageNumberingAction, true);

    for (int type : {70, 71, 142, 102, 103, 40})
        actions->setEnabled(type, area != nullptr);

    actions->setEnabled(UndoAction, ETUndoManager::instance()->canUndo());
    actions->setEnabled(RedoAction, ETUndoManager::instance()->canRedo());
}

void ETPhotoFunController::toggleActions()
{
    ETActionRegistry* actions = ETActionRegistry::instance();
    if (!visiblePages().isEmpty())
        actions->updateEditorActions(selectionFacts());
    const int row = m_navigation->currentDoublePageRow();
    const int last = m_spreadModel->rowCount() - 1;
    actions->setEnabled(FirstSpreadAction, row > 0);
    actions->setEnabled(PreviousSpreadAction, row > 0);
    actions->setEnabled(LastSpreadAction, row < last);
    actions->setEnabled(NextSpreadAction, row < last);
    if (m_activeBundle) {
        actions->setEnabled(NewPictureAction, m_activeBundle->firstPageAllowing(2) != nullptr);
        actions->setEnabled(NewTextAction, m_activeBundle->firstPageAllowing(4) != nullptr);
    }
    if (qobject_cast<ETPhotoFunModelGift*>(m_model) && pageListModel()->count() == 1
        && pageListModel()->page(0)->areasOnPage(6).size() == 1) {
        actions->setEnabled(70, false);
        actions->setEnabled(71, false);
    }
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunArea* area : m_selectedAreas) {
        if (auto* text = qobject_cast<ETPhotoFunText*>(area))
            texts.append(text);
    }
    const QPair<int, int> range = ETPhotoFunText::combinedTextSizeRange(texts);
    emit fontSizeRangeChanged(range.first, range.second);
    if (m_fontSize >= range.first && m_fontSize <= range.second)
        emit fontSizeChanged(shownFontSize(m_fontSize));
}

ETEditorSelectionFacts ETPhotoFunController::selectionFacts() const
{
    ETEditorSelectionFacts facts;
    facts.selectedCount = int(m_selectedAreas.size());
    if (facts.selectedCount == 1) {
        const uint type = m_selectedAreas.first()->areaType();
        facts.singleKind = type == 2 || type == 4 || type == 8 || type == 32 || type == 256 ? int(type)
                                                                                             : ETEditorSelectionFacts::OtherArea;
    }
    facts.allImageAreas = facts.selectedCount > 0;
    facts.allowCut = facts.selectedCount > 0;
    facts.mayDelete = facts.selectedCount > 0;
    for (ETPhotoFunArea* area : m_selectedAreas) {
        facts.allImageAreas = facts.allImageAreas && area->isImage();
        facts.allowCut = facts.allowCut && area->allows(4);
        facts.mayDelete = facts.mayDelete && area->allows(4);
        facts.picturesMayTurn = facts.picturesMayTurn || area->hasImage();
        facts.framesMayTurn = facts.selectedCount > 0 && area->allows(2);
    }
    const ETProductType type = m_model ? m_model->productType() : ETProductType();
    facts.grayscaleProduct = type.isGrayscale();
    facts.singleSidedProduct = type.isSingleSided();
    facts.canUndo = ETUndoManager::instance()->canUndo();
    facts.canRedo = ETUndoManager::instance()->canRedo();
    // "Nächster Layoutvorschlag" needs a layout to offer for the current page.
    ETPhotoFunPage* page = m_model ? const_cast<ETPhotoFunController*>(this)->currentPage() : nullptr;
    facts.layoutSuggestionExists = page && ETAutoLayoutAccess::instance()->hasSuggestion(page);
    return facts;
}

void ETPhotoFunController::setTheme(const QString& themeName)
{
    if (m_model)
        m_model->changeTheme(ETThemeFactory::instance()->themeById(themeName));
}

void ETPhotoFunController::refreshAfterLoad() {}

void ETPhotoFunController::quitHook()
{
    record("quitHook");
}

void ETPhotoFunController::rotateCW()
{
    record("rotateCW");
    m_areaActions->rotateSelection(90);
}

void ETPhotoFunController::rotateCCW()
{
    record("rotateCCW");
    m_areaActions->rotateSelection(270);
}

void ETPhotoFunController::hardRotateCW()
{
    record("hardRotateCW");
    if (!selectedAreas().isEmpty())
        ETUndoManager::instance()->rotateContentCW(selectedAreas());
}

void ETPhotoFunController::hardRotateCCW()
{
    record("hardRotateCCW");
    if (!selectedAreas().isEmpty())
        ETUndoManager::instance()->rotateContentCCW(selectedAreas());
}

void ETPhotoFunController::findOnLeftHandSide()
{
    record("findOnLeftHandSide");
    m_areaActions->findOnLeftHandSide(currentArea());
}

void ETPhotoFunController::findSimilarImages()
{
    record("findSimilarImages");
    m_areaActions->findSimilarImages(currentArea());
}

void ETPhotoFunController::setTextAlignLeft()
{
    record("setTextAlignLeft");
    m_areaActions->setTextAlign(Qt::AlignLeft);
}

void ETPhotoFunController::setTextAlignRight()
{
    record("setTextAlignRight");
    m_areaActions->setTextAlign(Qt::AlignRight);
}

void ETPhotoFunController::setTextAlignBlock()
{
    record("setTextAlignBlock");
    m_areaActions->setTextAlign(Qt::AlignJustify);
}

void ETPhotoFunController::setTextAlignCentered()
{
    record("setTextAlignCentered");
    m_areaActions->setTextAlign(Qt::AlignHCenter);
}

void ETPhotoFunController::alignAreasLeft()
{
    record("alignAreasLeft");
    m_areaActions->alignSelectedAreas(Qt::AlignLeft);
}

void ETPhotoFunController::alignAreasRight()
{
    record("alignAreasRight");
    m_areaActions->alignSelectedAreas(Qt::AlignRight);
}

void ETPhotoFunController::alignAreasTop()
{
    record("alignAreasTop");
    m_areaActions->alignSelectedAreas(Qt::AlignTop);
}

void ETPhotoFunController::alignAreasBottom()
{
    record("alignAreasBottom");
    m_areaActions->alignSelectedAreas(Qt::AlignBottom);
}

void ETPhotoFunController::newImageArea()
{
    record("newImageArea");
    m_areaActions->createArea(IMAGEAREA, QString());
}

void ETPhotoFunController::newTextArea()
{
    record("newTextArea");
    m_areaActions->createArea(TEXTAREA, QString());
}

void ETPhotoFunController::clearOrDeleteAreas()
{
    record("clearOrDeleteAreas");
    m_areaActions->clearOrDeleteAreas(selectedAreas());
}

void ETPhotoFunController::zoomIn()
{
    record("zoomIn");
    m_areaActions->zoomIn(0.05);
}

void ETPhotoFunController::zoomOut()
{
    record("zoomOut");
    m_areaActions->zoomOut(0.05);
}

void ETPhotoFunController::downloadMoreCliparts()
{
    record("downloadMoreCliparts");
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::downloadMoreCliparts()");
    emit addOnDownloadRequested(2);
}

void ETPhotoFunController::downloadMoreFadings()
{
    record("downloadMoreFadings");
    emit addOnDownloadRequested(3);
}

void ETPhotoFunController::saveLayout()
{
    record("saveLayout");
    m_areaActions->saveLayout(nullptr);
}

void ETPhotoFunController::editContent()
{
    record("editContent");
    m_areaActions->editContent(currentArea());
}

void ETPhotoFunController::removeBackgroundTemplateOnVisiblePages()
{
    record("removeBackgroundTemplateOnVisiblePages");
    QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>> pairs;
    const ETProductType type = currentProductType();
    const QString theme = currentTheme().id();
    for (ETPhotoFunPage* page : visiblePages()) {
        for (ETTemplate* templ : type.defaultTemplates(theme, page->type(), page->alignment(), 1)) {
            if (templ && templ->category() == 2)
                pairs.append({page, {templ}});
        }
    }
    if (!pairs.isEmpty())
        ETUndoManager::instance()->setTemplatesOnPages(pairs, 0, 0);
}

void ETPhotoFunController::removeThemeFullPageContentOnVisiblePages()
{
    record("removeThemeFullPageContentOnVisiblePages");
    for (ETPhotoFunPage* page : visiblePages())
        ETUndoManager::instance()->removeContent(page, 500);
}

void ETPhotoFunController::moveAreaToBack()
{
    record("moveAreaToBack");
    if (currentArea())
        pushDown();
}

void ETPhotoFunController::moveAreaToFront()
{
    record("moveAreaToFront");
    if (currentArea())
        pullUp();
}

void ETPhotoFunController::searchImage()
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
    if (ETFotoBookPageBundle* bundle = activeBundle()) {
        if (ETPhotoFunArea* area = bundle->areas(ABSTRACTIMAGEAREA, 2).value(0, nullptr))
            picture = area->image();
    }
    ETPictureAccess::instance()->openOnlineSearch(picture);
}

void ETPhotoFunController::triggerAutoLayout()
{
    record("triggerAutoLayout");
    ETPhotoFunPageList pages;
    for (ETPhotoFunArea* area : selectedAreas()) {
        ETPhotoFunPage* page = ETPhotoFunControllerAreaActions::pageHoldingArea(area);
        if (page && !pages.contains(page))
            pages.append(page);
    }
    if (pages.isEmpty())
        pages = visiblePages();
    if (pages.isEmpty())
        return;
    ETAutoLayoutAccess::instance()->fire(pages);
    // The pictures of the new layout become the selection.
    ETPhotoFunAreaList pictures;
    if (pages.size() == 1) {
        pictures = pages.first()->areas().filterByType(IMAGEAREA);
    } else if (ETFotoBookPageBundle* bundle = activeBundle()) {
        pictures = bundle->areas(IMAGEAREA, 3);
    }
    m_areaActions->selectAreas(pictures, false);
}

void ETPhotoFunController::writeCurrentSceneToPdf()
{
    record("writeCurrentSceneToPdf");
    ETFotoBookPageBundle* bundle = activeBundle();
    if (!bundle || !bundle->scene())
        return;
    // Debugging output goes to the private work folder, never to a fixed drive.
    int number = 1;
    for (ETPhotoFunPage* page : bundle->pages()) {
        const QString file =
            ETPlatformIndependent::instance()->tempDir().filePath(QStringLiteral("test%1.pdf").arg(number++));
        bundle->scene()->renderPageAsPDF(QFileInfo(file), page, 0x623000);
        qDebug().noquote() << QStringLiteral("ETPhotoFunController::writeCurrentSceneToPdf() ") + file;
    }
}

void ETPhotoFunController::editBorder()
{
    record("editBorder");
    ETPhotoFunArea* area = currentArea();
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
        for (ETPhotoFunPage* page : visiblePages())
            areas += page->areas().filterByType(0x1FF);
    } else if (scope == 2 && pageListModel()) {
        for (int i = 0; i < pageListModel()->count(); ++i)
            areas += pageListModel()->page(i)->areas().filterByType(0x1FF);
    } else {
        areas = {area};
    }
    // Areas that keep their frames and take no shadow are left alone.
    areas.removeIf([](ETPhotoFunArea* candidate) { return !candidate->isResizable() && !candidate->canHaveShadow(); });
    ETUndoManager::instance()->setBorderAndShadow(areas, width, colour, shadow);
}

void ETPhotoFunController::printLayoutOnActivePage()
{
    record("printLayoutOnActivePage");
    ETPhotoFunPage* page = nullptr;
    if (ETPhotoFunArea* area = currentArea())
        page = ETPhotoFunPosition::boundingPosition(area->position()).page();
    if (!page)
        page = currentPage();
    if (!page)
        return;
    ETRequesterController::instance()->showText(tr("Layout"), m_layout->layoutText(page));
}

void ETPhotoFunController::moveAreaUp()
{
    record("moveAreaUp");
    m_areaActions->moveSelectedAreasBy(QPoint(0, -5));
}

void ETPhotoFunController::moveAreaDown()
{
    record("moveAreaDown");
    m_areaActions->moveSelectedAreasBy(QPoint(0, 5));
}

void ETPhotoFunController::moveAreaLeft()
{
    record("moveAreaLeft");
    m_areaActions->moveSelectedAreasBy(QPoint(-5, 0));
}

void ETPhotoFunController::moveAreaRight()
{
    record("moveAreaRight");
    m_areaActions->moveSelectedAreasBy(QPoint(5, 0));
}

void ETPhotoFunController::alignAreaRotation()
{
    record("alignAreaRotation");
    const ETPhotoFunAreaList areas = selectedAreas();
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

void ETPhotoFunController::matchAreaSizes()
{
    record("matchAreaSizes");
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    const QSize size = areas.first()->size();
    const ETPhotoFunAreaList rest = areas.mid(1);
    QList<ETPhotoFunPosition> positions;
    for (ETPhotoFunArea* area : rest) {
        ETPhotoFunPosition position = area->position();
        if (m_areaActions->mayResize(area))
            position.setRect(QRect(position.rect().topLeft(), size));
        positions.append(position);
    }
    ETUndoManager::instance()->setPositions(rest, positions);
}

void ETPhotoFunController::adjustTextboxMargin()
{
    record("adjustTextboxMargin");
    auto* text = qobject_cast<ETPhotoFunText*>(currentArea());
    if (!text || text->areaType() != TEXTAREA)
        return;
    double margin = text->document()->rootFrame()->frameFormat().margin();
    ETTextOutline outline = text->outline();
    if (ETPhotoFunDialogFactory::instance()->textAreaDialog(&margin, &outline))
        ETUndoManager::instance()->setTextMargin(text, margin, outline);
}

void ETPhotoFunController::framePositioningDialog()
{
    record("framePositioningDialog");
    m_areaActions->runFramePositionDialog(nullptr);
}

void ETPhotoFunController::snapToGrid()
{
    record("snapToGrid");
    m_areaActions->snapToGrid(Qt::AlignBottom | Qt::AlignRight);
}

void ETPhotoFunController::snapToGridLeft()
{
    record("snapToGridLeft");
    m_areaActions->snapToGrid(Qt::AlignLeft);
}

void ETPhotoFunController::snapToGridRight()
{
    record("snapToGridRight");
    m_areaActions->snapToGrid(Qt::AlignRight);
}

void ETPhotoFunController::snapToGridTop()
{
    record("snapToGridTop");
    m_areaActions->snapToGrid(Qt::AlignTop);
}

void ETPhotoFunController::snapToGridBottom()
{
    record("snapToGridBottom");
    m_areaActions->snapToGrid(Qt::AlignBottom);
}

namespace {

enum PictureBackgroundPlace { BackgroundOnFirstPage, BackgroundOnLastPage, BackgroundOnSpread };

// The current picture area's picture becomes a page background and the area goes.
void currentPictureToBackground(ETPhotoFunController* editor, PictureBackgroundPlace place)
{
    auto* area = qobject_cast<ETPhotoFunImage*>(editor->currentArea());
    const ETPhotoFunPageList pages = editor->visiblePages();
    if (!area || pages.isEmpty())
        return;
    if (place == BackgroundOnSpread) {
        // Every visible page must take a picture background.
        for (ETPhotoFunPage* page : pages) {
            if (!page->properties().allowsAreaType(IMAGEBACKGROUNDAREA))
                return;
        }
    }
    editor->setImageBackground(place == BackgroundOnLastPage ? pages.last() : pages.first(), area,
                               place == BackgroundOnSpread);
    editor->deleteArea();
}

} // namespace

void ETPhotoFunController::currentImage2BackgroundLeft()
{
    record("currentImage2BackgroundLeft");
    currentPictureToBackground(this, BackgroundOnFirstPage);
}

void ETPhotoFunController::currentImage2BackgroundRight()
{
    record("currentImage2BackgroundRight");
    currentPictureToBackground(this, BackgroundOnLastPage);
}

void ETPhotoFunController::currentImage2BackgroundBoth()
{
    record("currentImage2BackgroundBoth");
    currentPictureToBackground(this, BackgroundOnSpread);
}

void ETPhotoFunController::textColorButtonTriggered()
{
    textColorButtonTriggered(nullptr);
}

void ETPhotoFunController::textColorButtonTriggered(QColor* color)
{
    if (!color)
        record("textColorButtonTriggered");
    else
        record("textColorButtonTriggered(QColor*)");
    const QColor colour = m_areaActions->commandColour(color, 107);
    for (ETPhotoFunText* text : m_areaActions->selectedTextAreas())
        text->setTextColor(colour, false);
}

void ETPhotoFunController::textBGColorButtonTriggered()
{
    textBGColorButtonTriggered(nullptr);
}

void ETPhotoFunController::textBGColorButtonTriggered(QColor* color)
{
    if (!color)
        record("textBGColorButtonTriggered");
    else
        record("textBGColorButtonTriggered(QColor*)");
    const QColor colour = m_areaActions->commandColour(color, 131);
    for (ETPhotoFunText* text : m_areaActions->selectedTextAreas())
        text->setTextBGColor(colour);
}

void ETPhotoFunController::textboxColorButtonTriggered()
{
    textboxColorButtonTriggered(nullptr);
}

void ETPhotoFunController::textboxColorButtonTriggered(QColor* color)
{
    if (!color)
        record("textboxColorButtonTriggered");
    else
        record("textboxColorButtonTriggered(QColor*)");
    const QColor colour = m_areaActions->commandColour(color, 132);
    for (ETPhotoFunText* text : m_areaActions->selectedTextAreas())
        ETUndoManager::instance()->setBackgroundColor(text, colour);
}

void ETPhotoFunController::toggleTextBold(bool on)
{
    m_received.append(QStringLiteral("toggleTextBold(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : m_areaActions->selectedTextAreas())
        text->toggleTextBold(on, false);
}

void ETPhotoFunController::toggleTextItalics(bool on)
{
    m_received.append(QStringLiteral("toggleTextItalics(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : m_areaActions->selectedTextAreas())
        text->toggleTextItalics(on, false);
}

void ETPhotoFunController::toggleTextUnderlined(bool on)
{
    m_received.append(QStringLiteral("toggleTextUnderlined(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : m_areaActions->selectedTextAreas())
        text->toggleTextUnderlined(on, false);
}

void ETPhotoFunController::setABKOnAreas(bool on)
{
    m_received.append(QStringLiteral("setABKOnAreas(%1)").arg(on ? 1 : 0));
    ETUndoManager::instance()->setABK(selectedAreas(), on);
    m_areaActions->setABKActionState(on);
}

QString ETPhotoFunController::fontFamily() const
{
    if (m_fontFamily.isEmpty())
        return QFontInfo(QGuiApplication::font()).family();
    return m_fontFamily;
}

QColor ETPhotoFunController::currentTextColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(107));
    return button ? button->currentColor() : QColor(Qt::black);
}

QColor ETPhotoFunController::currentTextboxColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(132));
    return button ? button->currentColor() : QColor();
}


// ---- Area operations ----

void ETPhotoFunController::deleteArea()
{
    m_areaActions->deleteArea(currentArea());
}

void ETPhotoFunController::clearArea()
{
    if (ETPhotoFunArea* area = currentArea())
        ETUndoManager::instance()->clearContent(area);
    toggleActions();
}

void ETPhotoFunController::pullUp()
{
    ETUndoManager::instance()->pullUp(currentArea());
}

void ETPhotoFunController::pushDown()
{
    ETUndoManager::instance()->pushDown(currentArea());
}

void ETPhotoFunController::centerContent()
{
    ETUndoManager::instance()->centerContent(currentArea());
}

void ETPhotoFunController::optiFillContent()
{
    ETUndoManager::instance()->optiFillContent(currentArea());
}

// ---- Text commands ----

void ETPhotoFunController::setTextFamily(const QString& family)
{
    qDebug().noquote() << QStringLiteral("CP: family=%1").arg(family);
    m_fontFamily = family;
    for (ETPhotoFunText* text : m_areaActions->selectedTextAreas())
        text->setTextFamily(family, false);
}

void ETPhotoFunController::setTextSize(const QString& size)
{
    qDebug().noquote() << QStringLiteral("CP: textsize=%1").arg(size);
    m_fontSize = m_areaActions->storedTextSize(size);
    for (ETPhotoFunText* text : m_areaActions->selectedTextAreas())
        text->setTextSize(uint(m_fontSize), false);
}


// ---- Layouts, backgrounds, pictures and drops ----

void ETPhotoFunController::removeImageBackgroundOnVisiblePages()
{
    m_layout->removeImageBackgrounds(visiblePages());
}

void ETPhotoFunController::addList(const ETOrderableItemList& items)
{
    m_drops->addSelectedItems(items);
}


// ---- Clipboard ----

void ETPhotoFunController::downloadMoreBackgrounds()
{
    emit addOnDownloadRequested(0);
}

void ETPhotoFunController::downloadMoreContent()
{
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::downloadMoreContent()");
    emit addOnDownloadRequested(1);
}

// ---- Forwarded to the collaborators

void ETPhotoFunController::setTemplateOnAllPages(ETTemplate* theTemplate, bool force,
                                                 ETTemplateInsertionStrategy strategy)
{
    m_layout->setTemplateOnAllPages(theTemplate, force, strategy);
}

void ETPhotoFunController::setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates)
{
    m_layout->setTemplatesOnPage(alignment, templates);
}

void ETPhotoFunController::setImageBackground(ETPhotoFunPage* page, ETImage* image, bool onWholeBundle)
{
    m_layout->setImageBackground(page, image, onWholeBundle);
}

void ETPhotoFunController::setImageBackground(ETPhotoFunPage* page, ETPhotoFunImage* area, bool onWholeBundle)
{
    m_layout->setImageBackground(page, area, onWholeBundle);
}

void ETPhotoFunController::makeCollage(const ETImageList& images, ETPhotoFunPage* page, bool onWholeBundle)
{
    m_layout->makeCollage(images, page, onWholeBundle);
}

void ETPhotoFunController::changeTemplateByDoubleClick(ETTemplate* theTemplate)
{
    m_layout->changeTemplateByDoubleClick(theTemplate);
}

void ETPhotoFunController::clipboardCopy() { m_clipboard->copy(); }
void ETPhotoFunController::clipboardCut() { m_clipboard->cut(); }
void ETPhotoFunController::clipboardPaste() { m_clipboard->paste(); }
void ETPhotoFunController::gotoDoublePage(int index) { m_navigation->gotoDoublePage(index); }
ETPhotoFunDoublePage ETPhotoFunController::currentDoublePage() const { return m_navigation->currentDoublePage(); }

void ETPhotoFunController::initPageAdjustCombobox()
{
    m_notifications.append(QStringLiteral("initPageAdjustCombobox"));
    m_pageCount->initPageAdjustCombobox();
}

void ETPhotoFunController::setProductSet(const ETProductSet& set)
{
    m_notifications.append(QStringLiteral("setProductSet"));
    m_pageCount->setProductSet(set);
}
