#include "ETPhotoFunController.h"
#include "ETProductVariantListModel.h"
#include "ETPhotoFunControllerDetail.h"
#include "ETHtmlImportLimits.h"
#include "ETRequesterController.h"
#include "ETPictureAccess.h"

#include "ETMementoText.h"

#include <algorithm>

using namespace ETPhotoFunControllerDetail;

// ---- Undo

void ETPhotoFunController::undo()
{
    record("undo");
    ETUndoManager* manager = ETUndoManager::instance();
    logInfo(QStringLiteral("ETPhotoFunController::undo() commands on stack=%1").arg(undoStack()->count()));
    const int shown = currentDoublePageRow();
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
    const int shown = currentDoublePageRow();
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
    if (row < 0 || currentDoublePageRow() >= 0)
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
    const int row = currentDoublePageRow();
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

bool ETPhotoFunController::areasAllow(ETPhotoFunAreaList areas, int operation)
{
    for (ETPhotoFunArea* area : areas) {
        if (!area || !area->allows(operation))
            return false;
    }
    return true;
}

void ETPhotoFunController::setAreaCenters(ETPhotoFunAreaList areas, QList<QPoint> centres)
{
    ETUndoManager::instance()->setCenters(areas, centres);
}

void ETPhotoFunController::setAreaCentersAndRotations(ETPhotoFunAreaList areas, QList<QPoint> centres,
                                                      QList<int> rotations)
{
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunController::setAreaPositions(ETPhotoFunAreaList areas, QList<ETPhotoFunPosition> positions)
{
    ETUndoManager::instance()->setPositions(areas, positions);
}

void ETPhotoFunController::zoomIn(ETPhotoFunAreaList areas, double amount)
{
    ETUndoManager::instance()->zoomBy(areas, 1.0 + amount);
}

void ETPhotoFunController::zoomOut(ETPhotoFunAreaList areas, double amount)
{
    ETUndoManager::instance()->zoomBy(areas, 1.0 - amount);
}

bool ETPhotoFunController::handleImageListDropEventOnDoublePage(const ETPhotoFunDoublePage& spread, ETImageList images)
{
    ETPhotoFunPage* first = spread.pages().value(0, nullptr);
    ETFotoBookPageBundle* bundle = first && pageListModel() ? pageListModel()->bundleOf(first) : nullptr;
    ETOrderableItemList items;
    for (ETImage* picture : images)
        items.append(picture);
    handleImageListDropEventOnDoublePage(bundle, items);
    return false;
}

void ETPhotoFunController::rotateCW()
{
    record("rotateCW");
    rotateSelection(90);
}

void ETPhotoFunController::rotateCCW()
{
    record("rotateCCW");
    rotateSelection(270);
}

void ETPhotoFunController::rotateSelection(int degrees)
{
    // Several areas turn together about their common centre.
    if (selectedAreas().size() > 1)
        rotateAreasByDegrees(degrees);
    else
        rotateSingleArea(degrees);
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
    findOnLeftHandSide(currentArea());
}

void ETPhotoFunController::findSimilarImages()
{
    record("findSimilarImages");
    findSimilarImages(currentArea());
}

void ETPhotoFunController::setTextAlignLeft()
{
    record("setTextAlignLeft");
    setTextAlign(Qt::AlignLeft);
}

void ETPhotoFunController::setTextAlignRight()
{
    record("setTextAlignRight");
    setTextAlign(Qt::AlignRight);
}

void ETPhotoFunController::setTextAlignBlock()
{
    record("setTextAlignBlock");
    setTextAlign(Qt::AlignJustify);
}

void ETPhotoFunController::setTextAlignCentered()
{
    record("setTextAlignCentered");
    setTextAlign(Qt::AlignHCenter);
}

void ETPhotoFunController::alignAreasLeft()
{
    record("alignAreasLeft");
    alignSelectedAreas(Qt::AlignLeft);
}

void ETPhotoFunController::alignAreasRight()
{
    record("alignAreasRight");
    alignSelectedAreas(Qt::AlignRight);
}

void ETPhotoFunController::alignAreasTop()
{
    record("alignAreasTop");
    alignSelectedAreas(Qt::AlignTop);
}

void ETPhotoFunController::alignAreasBottom()
{
    record("alignAreasBottom");
    alignSelectedAreas(Qt::AlignBottom);
}

void ETPhotoFunController::newImageArea()
{
    record("newImageArea");
    createArea(IMAGEAREA, QString());
}

void ETPhotoFunController::newTextArea()
{
    record("newTextArea");
    createArea(TEXTAREA, QString());
}

void ETPhotoFunController::clearOrDeleteAreas()
{
    record("clearOrDeleteAreas");
    clearOrDeleteAreas(selectedAreas());
}

void ETPhotoFunController::zoomIn()
{
    record("zoomIn");
    zoomIn(0.05);
}

void ETPhotoFunController::zoomOut()
{
    record("zoomOut");
    zoomOut(0.05);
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
    saveLayout(nullptr);
}

void ETPhotoFunController::editContent()
{
    record("editContent");
    editContent(currentArea());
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
        ETPhotoFunPage* page = pageHoldingArea(area);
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
    selectAreas(pictures, false);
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
    ETRequesterController::instance()->showText(tr("Layout"), layoutText(page));
}

void ETPhotoFunController::moveAreaUp()
{
    record("moveAreaUp");
    moveSelectedAreasBy(QPoint(0, -5));
}

void ETPhotoFunController::moveAreaDown()
{
    record("moveAreaDown");
    moveSelectedAreasBy(QPoint(0, 5));
}

void ETPhotoFunController::moveAreaLeft()
{
    record("moveAreaLeft");
    moveSelectedAreasBy(QPoint(-5, 0));
}

void ETPhotoFunController::moveAreaRight()
{
    record("moveAreaRight");
    moveSelectedAreasBy(QPoint(5, 0));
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
        if (mayResize(area))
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
    runFramePositionDialog(nullptr);
}

void ETPhotoFunController::snapToGrid()
{
    record("snapToGrid");
    snapToGrid(Qt::AlignBottom | Qt::AlignRight);
}

void ETPhotoFunController::snapToGridLeft()
{
    record("snapToGridLeft");
    snapToGrid(Qt::AlignLeft);
}

void ETPhotoFunController::snapToGridRight()
{
    record("snapToGridRight");
    snapToGrid(Qt::AlignRight);
}

void ETPhotoFunController::snapToGridTop()
{
    record("snapToGridTop");
    snapToGrid(Qt::AlignTop);
}

void ETPhotoFunController::snapToGridBottom()
{
    record("snapToGridBottom");
    snapToGrid(Qt::AlignBottom);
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
    const QColor colour = commandColour(color, 107);
    for (ETPhotoFunText* text : selectedTextAreas())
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
    const QColor colour = commandColour(color, 131);
    for (ETPhotoFunText* text : selectedTextAreas())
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
    const QColor colour = commandColour(color, 132);
    for (ETPhotoFunText* text : selectedTextAreas())
        ETUndoManager::instance()->setBackgroundColor(text, colour);
}

void ETPhotoFunController::toggleTextBold(bool on)
{
    m_received.append(QStringLiteral("toggleTextBold(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : selectedTextAreas())
        text->toggleTextBold(on, false);
}

void ETPhotoFunController::toggleTextItalics(bool on)
{
    m_received.append(QStringLiteral("toggleTextItalics(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : selectedTextAreas())
        text->toggleTextItalics(on, false);
}

void ETPhotoFunController::toggleTextUnderlined(bool on)
{
    m_received.append(QStringLiteral("toggleTextUnderlined(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : selectedTextAreas())
        text->toggleTextUnderlined(on, false);
}

void ETPhotoFunController::setABKOnAreas(bool on)
{
    m_received.append(QStringLiteral("setABKOnAreas(%1)").arg(on ? 1 : 0));
    ETUndoManager::instance()->setABK(selectedAreas(), on);
    setABKActionState(on);
}

void ETPhotoFunController::setProductParameterBox(QComboBox* box)
{
    m_parameterBox = box;
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETPhotoFunController::changeProductParameter);
}

void ETPhotoFunController::setProductVariantBox(QComboBox* box)
{
    m_variantBox = box;
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETPhotoFunController::changeProductVariant);
}

void ETPhotoFunController::changeProductVariant(const QString& variant)
{
    record("changeProductVariant");
    auto* list = m_variantBox ? qobject_cast<ETProductVariantListModel*>(m_variantBox->model()) : nullptr;
    if (!m_model || !list)
        return;
    const QString code = list->variantCodeFor(variant);
    if (code.isEmpty() || code == m_model->productVariant())
        return;
    m_model->setProductVariant(code);
    // The product's picture around the page shows the chosen variant.
    if (m_activeBundle && m_activeBundle->scene())
        m_activeBundle->scene()->update();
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

QString ETPhotoFunController::cleanPastedHtml(QString html)
{
    // A text beyond the import bounds (a huge table, deep nesting) would keep
    // the editor busy for minutes: only its plain text is pasted.
    bool refused = false;
    const QString bounded = ETHtmlImportLimits::boundedHtml(html, &refused);
    if (refused) {
        ETRequesterController::instance()->information(
            tr("Hinweis"), tr("Der eingefügte Text ist zu umfangreich oder zu tief verschachtelt: nur der Text ohne "
                              "Formatierung wurde eingefügt."));
        return bounded;
    }
    // Pictures of the pasted page become spaces: a text area shows no pictures.
    static const QRegularExpression image(QStringLiteral("<img[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    html.replace(image, QStringLiteral("&nbsp;"));
    // Headings would bring their own sizes.
    static const QRegularExpression heading(QStringLiteral("</?h[1-6]>"));
    html.remove(heading);
    // Families the editor knows are dropped, so that the text takes the
    // editor's family; a family name is text, never a pattern.
    QStringList families;
    for (const QString& family : ETFontTester::instance()->goodFonts()) {
        if (!family.isEmpty())
            families.append(QRegularExpression::escape(family));
    }
    if (!families.isEmpty()) {
        const QRegularExpression family(QStringLiteral("(name=\"|font-family:)(") + families.join(QLatin1Char('|'))
                                        + QStringLiteral(")\"?"));
        html.remove(family);
    }
    // Outside files the text would reach for: background pictures and CSS addresses.
    static const QRegularExpression background(QStringLiteral("\\sbackground\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]*)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression url(QStringLiteral("url\\s*\\([^)]*\\)"), QRegularExpression::CaseInsensitiveOption);
    html.remove(background);
    html.remove(url);
    return html;
}
