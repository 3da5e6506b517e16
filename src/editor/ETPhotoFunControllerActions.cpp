/*
 * Carries the editor controller's undo and redo, the bookkeeping of typed text, and the enabling
 * of actions, and hands most other requests to collaborators for layout, navigation, clipboard,
 * drops and page count. Typing is recorded by snapshot: beginTyping stores the state of an area,
 * commitTyping turns the difference into an undo step, and endTyping closes the spell. formatTexts
 * records formatting in the same way for texts nobody is typing in. Action state comes from two
 * sides: checkActions looks at the current area, toggleActions at the whole selection and the
 * visible spread, with selectionFacts gathering what the action registry needs. Undo and redo end
 * in toggleActions so that the buttons match the restored document.
 */
#include "ETPhotoFunController.h"

#include "ETActionRegistry.h"
#include "ETAutoLayoutAccess.h"
#include "ETEditorSelectionFacts.h"
#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETLogInfo.h"
#include "ETMementoText.h"
#include "ETOrderableItemList.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerClipboard.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunControllerDetail.h"
#include "ETPhotoFunControllerDrops.h"
#include "ETPhotoFunControllerLayout.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelGift.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageAlignment.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETProductSet.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateInsertionStrategy.h"
#include "ETTemplateList.h"
#include "ETThemeFactory.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <mutex>

using namespace ETPhotoFunControllerDetail;

// ---- Undo

void ETPhotoFunController::undo()
{
    m_commands->noteCommand("undo");
    ETUndoManager* manager = ETUndoManager::instance();
    logInfo(QStringLiteral("ETPhotoFunController::undo() commands on stack=%1").arg(undoStack()->count()));
    // The row is read before the stack moves, because the undone step may leave navigation without
    // a current row. keepShownSpread needs the old value to return to it.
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
    m_commands->noteCommand("redo");
    ETUndoManager* manager = ETUndoManager::instance();
    const int shown = m_navigation->currentDoublePageRow();
    undoStack()->redo();
    keepShownSpread(shown);
    ETActionRegistry::instance()->setEnabled(UndoAction, manager->canUndo());
    ETActionRegistry::instance()->setEnabled(RedoAction, manager->canRedo());
    toggleActions();
}

// Acts only when the row was valid before and navigation reports a negative row now, so a step
// that itself moved to another spread is respected. The row is capped to the last spread: with row
// 7 remembered and 5 spreads left, the editor goes to row 4.
void ETPhotoFunController::keepShownSpread(int row)
{
    // Putting a whole document back lays its page list out anew, which takes
    // the current row from the spread selection: the spread stays the one shown.
    if (row < 0 || m_navigation->currentDoublePageRow() >= 0)
        return;
    gotoDoublePage(std::min(row, m_navigation->spreadCount() - 1));
}

// Takes the snapshot against which commitTyping compares later. A second call for the same area
// returns at once, so the first snapshot stays the baseline and the text typed in between is not
// lost to the history. The controller owns the snapshot until commitTyping hands it on.
void ETPhotoFunController::beginTyping(ETPhotoFunArea* area)
{
    if (!area || area == m_typedArea)
        return;
    // A spell of typing left without its end is dropped.
    delete m_beforeTyping;
    m_typedArea = area;
    m_beforeTyping = area->createMemento();
}

// Only the area that opened the spell can close it, so a late call for an area left earlier does
// not end the typing in the current one. The commit comes first because it works from m_typedArea
// and m_beforeTyping, which must still be in place then.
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

// Turns what was typed since the last snapshot into one undo step. It may run several times within
// a spell: each run makes the present state the new baseline, so the next step covers only what
// was typed after it.
void ETPhotoFunController::commitTyping()
{
    ETPhotoFunArea* area = m_typedArea;
    // A text deleted while it was typed into is in no page any more.
    if (!area || !m_beforeTyping || !area->page())
        return;
    ETMementoArea* now = area->createMemento();
    const auto* text = qobject_cast<const ETMementoText*>(m_beforeTyping);
    // Text snapshots are compared by the text they show, other snapshots by equals. With no
    // difference the new snapshot is deleted and the old baseline kept, so no step without effect
    // enters the history.
    if (!now || (text ? text->showsSameText(now) : m_beforeTyping->equals(now))) {
        delete now;
        return;
    }
    // The step takes the snapshot over; the typing goes on from here.
    ETMementoArea* before = m_beforeTyping;
    m_beforeTyping = now;
    // The old snapshot passes to the undo manager here. m_beforeTyping already holds the new one,
    // so if this call leads back into commitTyping, the same snapshot cannot be handed over twice.
    ETUndoManager::instance()->typedText(area, before);
}

// Formats at once and records afterwards: each text is changed between two snapshots, and only
// texts that really differ go to the undo manager, with their earlier state. Null entries are
// skipped.
void ETPhotoFunController::formatTexts(const QList<ETPhotoFunText*>& texts,
                                       const std::function<void(ETPhotoFunText*)>& format)
{
    QList<QPair<ETPhotoFunText*, ETMementoArea*>> changed;
    for (ETPhotoFunText* text : texts) {
        if (!text)
            continue;
        // A text without a page has no history to join.
        if (text == m_typedArea.data() || !text->page()) {
            // The text being typed into gets no step of its own here. Its snapshot from
            // beginTyping predates the format, so the next commitTyping finds the change and
            // records it together with the typing.
            format(text);
            continue;
        }
        ETMementoArea* before = text->createMemento();
        format(text);
        ETMementoArea* after = text->createMemento();
        const auto* shown = qobject_cast<const ETMementoText*>(before);
        // A missing snapshot on either side counts as no change, since there would be nothing to
        // go back to. The later snapshot serves only this comparison and is deleted; the earlier
        // one lives on only if it goes into the list of changes.
        const bool same = !before || !after || (shown ? shown->showsSameText(after) : before->equals(after));
        delete after;
        if (same)
            delete before;
        else
            changed.append({text, before});
    }
    if (changed.isEmpty())
        return;
    // Several texts formatted at once are one step.
    ETUndoStack* history = undoStack();
    // The condition must match the one before endMacro, and the list must not change in between,
    // or the macro would stay open. A single changed text needs no macro around it.
    if (changed.size() > 1)
        history->beginMacro(tr("Text ändern"));
    for (const auto& [text, before] : changed)
        ETUndoManager::instance()->typedText(text, before);
    if (changed.size() > 1)
        history->endMacro();
}

// ---- Action state

void ETPhotoFunController::requestCheckActions()
{
    // Requests that arrive while the timer runs are covered by the check already pending. The
    // timer is not restarted for them, so a steady stream of requests cannot put the check off
    // again and again.
    std::lock_guard<std::recursive_mutex> lock(m_checkActionsMutex);
    if (!m_checkActionsTimer.isActive())
        m_checkActionsTimer.start(CheckActionsDelay);
}

void ETPhotoFunController::checkActions()
{
    // The mutex is the one requestCheckActions takes. As it is recursive, a setter below that
    // leads to a new request on the same thread does not block itself.
    std::lock_guard<std::recursive_mutex> lock(m_checkActionsMutex);
    ++m_checkActionsRuns;
    ETActionRegistry* actions = ETActionRegistry::instance();
    ETPhotoFunArea* area = currentArea();
    if (area && area->page())
        setQuality(area->qualityLevel());

    auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
    const bool pictureAtHand = area && area->hasImage();
    // The default of true matters only for an area that has an image without being an
    // ETPhotoFunImageAbstract. With no picture at hand, the test further down switches both zoom
    // actions off anyway.
    const bool zoomIn = picture ? picture->canZoomIn() : true;
    const bool zoomOut = picture ? picture->canZoomOut() : true;
    // The flags are compared as whole values, not bit by bit: 0 and 4 allow editing, while 5 does
    // not, although it contains the 4.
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

    // The cast of a null area gives null, so without a current area the text actions go off as
    // they do for a picture.
    const bool freeText = qobject_cast<ETPhotoFunText*>(area) != nullptr;
    for (int type : {17, 18, 19, 13, 14, 15, 16, 140, 143})
        actions->setEnabled(type, freeText);
    actions->setEnabled(PageNumberingAction, true);

    for (int type : {70, 71, 142, 102, 103, 40})
        actions->setEnabled(type, area != nullptr);

    actions->setEnabled(UndoAction, ETUndoManager::instance()->canUndo());
    actions->setEnabled(RedoAction, ETUndoManager::instance()->canRedo());
}

// Brings the actions in line with the selection and the shown spread, then announces the font size
// range and size to the text controls. It does not wait for the timer, so callers see the new
// state on return.
void ETPhotoFunController::toggleActions()
{
    ETActionRegistry* actions = ETActionRegistry::instance();
    if (!visiblePages().isEmpty())
        actions->updateEditorActions(selectionFacts());
    const int row = m_navigation->currentDoublePageRow();
    // With 5 spreads the last row is 4: row 4 switches off the two forward actions and row 0 the
    // two backward ones. A row of -1, meaning none is current, leaves only the forward pair on,
    // provided there is a spread.
    const int last = m_navigation->spreadCount() - 1;
    actions->setEnabled(FirstSpreadAction, row > 0);
    actions->setEnabled(PreviousSpreadAction, row > 0);
    actions->setEnabled(LastSpreadAction, row < last);
    actions->setEnabled(NextSpreadAction, row < last);
    // createArea in the area actions asks firstPageAllowing as well and creates nothing when it
    // gets null, so these buttons are offered only where a page takes the new area.
    if (ETFotoBookPageBundle* bundle = activeBundle()) {
        actions->setEnabled(NewPictureAction, bundle->firstPageAllowing(2) != nullptr);
        actions->setEnabled(NewTextAction, bundle->firstPageAllowing(4) != nullptr);
    }
    // Stands after updateEditorActions so that within this method it has the last word on both
    // actions. The page count is tested before page 0 is asked for its areas.
    if (qobject_cast<ETPhotoFunModelGift*>(m_model) && pageListModel()->count() == 1
        && pageListModel()->page(0)->areasOnPage(6).size() == 1) {
        actions->setEnabled(70, false);
        actions->setEnabled(71, false);
    }
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunArea* area : selectedAreas()) {
        if (auto* text = qobject_cast<ETPhotoFunText*>(area))
            texts.append(text);
    }
    const QPair<int, int> range = ETPhotoFunText::combinedTextSizeRange(texts);
    emit fontSizeRangeChanged(range.first, range.second);
    // The size of the selected text's letters, not the one last chosen.
    const int size = m_areaActions->shownTextSize(texts);
    // The range is announced before the size, and a size outside it is not announced at all. With
    // a range of 8 to 72, a text of size 80 leaves the shown size as it was.
    if (size >= range.first && size <= range.second)
        emit fontSizeChanged(ETPhotoFunControllerTextSettings::shownFontSize(size));
}

ETEditorSelectionFacts ETPhotoFunController::selectionFacts() const
{
    ETEditorSelectionFacts facts;
    const ETPhotoFunAreaList selected = selectedAreas();
    facts.selectedCount = int(selected.size());
    if (facts.selectedCount == 1) {
        const uint type = selected.first()->areaType();
        facts.singleKind = type == 2 || type == 4 || type == 8 || type == 32 || type == 256 ? int(type)
                                                                                             : ETEditorSelectionFacts::OtherArea;
    }
    // These three start as true only for a selection with something in it and are then narrowed
    // area by area. An empty selection thus gives false instead of passing because no area
    // objected.
    facts.allImageAreas = facts.selectedCount > 0;
    facts.allowCut = facts.selectedCount > 0;
    facts.mayDelete = facts.selectedCount > 0;
    for (ETPhotoFunArea* area : selected) {
        facts.allImageAreas = facts.allImageAreas && area->isImage();
        facts.allowCut = facts.allowCut && area->allows(4);
        facts.mayDelete = facts.mayDelete && area->allows(4);
        // One area with a picture is enough here, whereas allImageAreas, allowCut and mayDelete
        // need the agreement of the entire selection.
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

// The argument is looked up as a theme id, despite its name. Without a document the call has no
// effect.
void ETPhotoFunController::setTheme(const QString& themeName)
{
    if (m_model)
        m_model->changeTheme(ETThemeFactory::instance()->themeById(themeName));
}

void ETPhotoFunController::refreshAfterLoad() {}

void ETPhotoFunController::quitHook()
{
    m_commands->noteCommand("quitHook");
    // The project's lock file goes with the program.
    if (m_model)
        m_model->setProjectLock(nullptr);
}

// ---- Area operations ----

// ---- Text commands ----

// ---- Layouts, backgrounds, pictures and drops ----

void ETPhotoFunController::addList(const ETOrderableItemList& items)
{
    m_drops->addSelectedItems(items);
}

// ---- Clipboard ----

// ---- Forwarded to the collaborators

void ETPhotoFunController::setTemplateOnAllPages(ETTemplate* theTemplate, bool force,
                                                 ETTemplateInsertionStrategy strategy)
{
    m_layout->setTemplateOnAllPages(theTemplate, force, strategy);
}

void ETPhotoFunController::setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates,
                                              bool agreed)
{
    m_layout->setTemplatesOnPage(alignment, templates, agreed);
}

void ETPhotoFunController::findInBook(ETImage* image)
{
    m_areaActions->findImageInBook(image);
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

void ETPhotoFunController::clipboardCopy() { m_clipboard->copy(); }
void ETPhotoFunController::clipboardCut() { m_clipboard->cut(); }
void ETPhotoFunController::clipboardPaste() { m_clipboard->paste(); }
void ETPhotoFunController::gotoDoublePage(int index) { m_navigation->gotoDoublePage(index); }
ETPhotoFunDoublePage ETPhotoFunController::currentDoublePage() const { return m_navigation->currentDoublePage(); }

void ETPhotoFunController::initPageAdjustCombobox()
{
    // The notification is noted before the work is passed on, so its note comes ahead of anything
    // the page count collaborator does in response.
    m_commands->noteNotification(QStringLiteral("initPageAdjustCombobox"));
    m_pageCount->initPageAdjustCombobox();
}

void ETPhotoFunController::setProductSet(const ETProductSet& set)
{
    m_commands->noteNotification(QStringLiteral("setProductSet"));
    m_pageCount->setProductSet(set);
}
