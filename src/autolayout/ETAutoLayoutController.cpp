/*
 * Keeps a queue of suitable layouts for a page and puts the next one onto it at each call of
 * fire(). The chooser fills the queue for the page's present pictures and texts; it is refilled
 * once it is used up or its first layout no longer matches the counts. If nothing matches, fire()
 * tries fewer texts and lets the user decide between such a layout and a collage. A queue and the
 * watch on its page belong together, so both hashes change only through queueOf(), forget() and
 * clearQueue().
 */
#include "ETAutoLayoutController.h"

#include "ETAutoCollageGenerator.h"
#include "ETAutoTemplateChooser.h"
#include "ETLogInfo.h"
#include "ETMacroListOfCommands.h"
#include "ETPhotoFunAbstractTextArea.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageModification.h"
#include "ETPhotoFunText.h"
#include "ETRequesterController.h"
#include "ETTemplate.h"
#include "ETTemplateLayoutInfo.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QMessageBox>

namespace {
// Every layout bit: coverage, tilted and panorama areas, layouts with text.
constexpr int AllLayoutFlags = 31;
constexpr int NormalPageType = 16;
constexpr int AutoLayoutPageBit = 64;
constexpr int AutoLayoutEditorMode = 2;
// The collage's page records from the page on, without page steps.
constexpr int CollageModificationFlags = 128;
// The areas a page's layout takes over: those lying on the page (as the
// layout step itself counts them).
constexpr uint FramesOnPage = 30;

int templateImageAreas(ETTemplate* templ)
{
    const ETTemplateLayoutInfo* info = templ ? templ->layoutInfo() : nullptr;
    // A null layout, or one without layout information, counts as having no picture places.
    return info ? info->imageAreas : 0;
}

int templateTextAreas(ETTemplate* templ)
{
    const ETTemplateLayoutInfo* info = templ ? templ->layoutInfo() : nullptr;
    return info ? info->textAreas : 0;
}
} // namespace

ETAutoLayoutController* ETAutoLayoutController::instance()
{
    static ETAutoLayoutController* controller = new ETAutoLayoutController;
    return controller;
}

ETAutoLayoutController::~ETAutoLayoutController()
{
    // The watches' lambdas use the two hashes, and these members are gone before QObject's own
    // destructor would drop the connections.
    for (const QMetaObject::Connection& watch : std::as_const(m_watches))
        disconnect(watch);
}

void ETAutoLayoutController::activateAutoLayout(bool on)
{
    m_active = on;
}

ETAutoTemplateChooser* ETAutoLayoutController::chooser()
{
    // Made on first use. The returned pointer is good only until configure(), setChooser() or
    // refreshLayoutManager() replaces the chooser.
    if (!m_chooser)
        configure(ETPhotoFunController::instance()->currentProductType());
    return m_chooser.get();
}

void ETAutoLayoutController::setChooser(ETAutoTemplateChooser* chooser)
{
    // A null pointer is allowed here: the next chooser() call then makes one for the current
    // product. Layouts already queued stay queued.
    m_chooser.reset(chooser);
}

void ETAutoLayoutController::configure(const ETProductType& productType)
{
    m_chooser.reset();
    m_chooser = std::make_unique<ETAutoTemplateChooser>(productType, AllLayoutFlags, 0);
}

void ETAutoLayoutController::refreshLayoutManager(ETProgramModeID mode)
{
    if (int(mode) != AutoLayoutEditorMode)
        return;
    m_chooser.reset();
    configure(ETPhotoFunController::instance()->currentProductType());
}

void ETAutoLayoutController::clearQueue()
{
    // The connections go before the hash that records them; otherwise queueOf() would later
    // connect a page a second time beside its old watch.
    for (const QMetaObject::Connection& watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
    m_queues.clear();
}

ETImageList ETAutoLayoutController::imagesOnPage(ETPhotoFunPage* page)
{
    ETImageList images;
    if (!page)
        return images;
    // The frames lying on the page: a spread keeps the frames of its later
    // pages in its first page's list, whose own list holds them all.
    for (ETPhotoFunArea* area : page->areasOnPage(FramesOnPage).filterByType(IMAGEAREA).filterByContent(2)) {
        // Frames without a picture add nothing, so imageCount() is the number of pictures, not of
        // frames.
        auto* picture = qobject_cast<ETPhotoFunImage*>(area);
        if (picture && picture->image())
            images.append(picture->image());
    }
    return images;
}

int ETAutoLayoutController::imageCount(ETPhotoFunPage* page)
{
    return int(imagesOnPage(page).size());
}

int ETAutoLayoutController::textAreaCount(ETPhotoFunPage* page)
{
    if (!page)
        return 0;
    // Page numbers and the spine's text stay whatever layout comes: they
    // take no text place of a layout.
    int count = 0;
    for (ETPhotoFunArea* area : page->areasOnPage(FramesOnPage).filterByType(TEXTAREA).filterByContent(2)) {
        const auto* text = dynamic_cast<ETPhotoFunText*>(area);
        const auto* textArea = dynamic_cast<ETPhotoFunAbstractTextArea*>(area);
        if ((text && text->isPageNumber()) || (textArea && textArea->isSpineText()))
            continue;
        ++count;
    }
    return count;
}

ETTemplateList ETAutoLayoutController::queue(ETPhotoFunPage* page) const
{
    return m_queues.value(page);
}

bool ETAutoLayoutController::hasSuggestion(ETPhotoFunPage* page) const
{
    if (!page || !ETPhotoFunController::instance()->isAutoLayoutProduct())
        return false;
    const int type = int(page->type());
    // Type 16 must match exactly, while bit 64 may come with others: 16, 64 and 80 pass, 17 does
    // not.
    if (type != NormalPageType && (type & AutoLayoutPageBit) == 0)
        return false;
    return !m_queues.value(page).isEmpty() || imageCount(page) > 0;
}

ETTemplateList& ETAutoLayoutController::queueOf(ETPhotoFunPage* page)
{
    // One watch per page, however often its queue is asked for. The lambda uses the page only as a
    // hash key, since at destroyed() the page's own part of the object is already gone.
    if (!m_watches.contains(page)) {
        m_watches.insert(page, connect(page, &QObject::destroyed, this, [this, page] { forget(page); }));
    }
    // Makes an empty queue when there is none. The reference holds only until m_queues changes
    // again, so callers must not call forget() or clearQueue() while using it.
    return m_queues[page];
}

void ETAutoLayoutController::forget(ETPhotoFunPage* page)
{
    m_queues.remove(page);
    const QMetaObject::Connection watch = m_watches.take(page);
    if (watch)
        disconnect(watch);
}

bool ETAutoLayoutController::situationChanged(ETPhotoFunPage* page)
{
    const ETTemplateList queued = m_queues.value(page);
    if (queued.isEmpty())
        return true;
    ETTemplate* first = queued.first();
    const int images = imageCount(page);
    // Only the first layout is compared, because fillQueue() chose the whole queue for the same
    // counts. With 3 pictures and 1 text on the page, a first layout of 3 and 1 keeps the queue;
    // adding a picture makes it outdated.
    if (templateImageAreas(first) == images && templateTextAreas(first) == textAreaCount(page))
        return false;
    logInfo(QStringLiteral("ETAutoLayoutController::situationChanged i1=%1 i2=%2")
                .arg(templateImageAreas(first))
                .arg(images));
    return true;
}

void ETAutoLayoutController::fillQueue(ETPhotoFunPage* page, int n)
{
    ETTemplateList& queued = queueOf(page);
    queued.clear();
    ETAutoTemplateChooser* layouts = chooser();
    if (layouts)
        queued.append(layouts->templatesFor(imagesOnPage(page), textAreaCount(page) - n));
}

void ETAutoLayoutController::applyNext(ETPhotoFunPage* page, ETMacroListOfCommands* macro)
{
    ETTemplateList& queued = queueOf(page);
    if (queued.isEmpty())
        return;
    // Taken off before the layout step is run or recorded, so the queue is not touched after it.
    ETTemplate* next = queued.takeFirst();
    if (macro)
        macro->addMacro(ETUndoManager::instance()->pages()->createSetTemplate(page, next, 0));
    else
        ETUndoManager::instance()->pages()->setTemplate(page, next, 0);
}

void ETAutoLayoutController::fire(ETPhotoFunPage* page, const QString& text, ETMacroListOfCommands* macro)
{
    if (!page || !ETPhotoFunController::instance()->isAutoLayoutProduct())
        return;
    const int type = int(page->type());
    if (type != NormalPageType && (type & AutoLayoutPageBit) == 0)
        return;
    // An empty queue also counts as changed, so repeated calls go round: with 3 layouts queued and
    // the counts unchanged, three calls use them up and the fourth fills the queue again from the
    // best.
    if (situationChanged(page))
        fillQueue(page, 0);
    if (!queue(page).isEmpty()) {
        applyNext(page, macro);
        return;
    }
    // No layout holds everything: perhaps one holds the page with fewer texts.
    bool found = false;
    const int texts = textAreaCount(page);
    // Gives up as few texts as possible: a page with 3 texts is tried with 2, then 1, then 0, and
    // the loop ends at the first number that has layouts, leaving those in the queue.
    for (int k = 1; k <= texts && !found; ++k) {
        fillQueue(page, k);
        found = !queue(page).isEmpty();
    }
    const ETImageList images = imagesOnPage(page);
    if (!images.isEmpty()) {
        ETAutoTemplateChooser* layouts = chooser();
        // A collage is offered only for more pictures than the chooser's largest count: at a
        // maximum of 12, 13 pictures qualify and 12 do not.
        const bool collagePossible = layouts && layouts->maxCount() < images.size();
        // Yes makes the collage, Retry takes the layout with fewer texts, and any other answer
        // leaves the page as it is.
        const int answer = ETRequesterController::instance()->noMatchingLayout(found, collagePossible, text);
        if (answer == QMessageBox::Yes) {
            ETAutoCollageGenerator generator(images, page, 0);
            const QList<ETPhotoFunPageModification*> records = generator.createModifications();
            if (macro) {
                macro->addMacro(ETUndoManager::instance()->pages()->createDoModifications(page, records,
                                                                                  CollageModificationFlags, nullptr));
                for (ETPhotoFunPageModification* record : records)
                    m_macroRecords.emplace_back(record);
            } else {
                ETUndoManager::instance()->pages()->doModifications(page, records, CollageModificationFlags, nullptr);
                qDeleteAll(records);
            }
        } else if (answer == QMessageBox::Retry) {
            applyNext(page, macro);
        }
    }
    // What is left was queued for fewer texts or not wanted, so it must not be offered at the next
    // call. A page without pictures comes here without a question.
    forget(page);
}

void ETAutoLayoutController::fire(ETPhotoFunPage* page, const QString& text)
{
    fire(page, text, nullptr);
}

void ETAutoLayoutController::fire(ETPhotoFunPage* page)
{
    fire(page, QString(), nullptr);
}

void ETAutoLayoutController::fire(const ETPhotoFunPageList& pages)
{
    for (ETPhotoFunPage* page : pages) {
        // Pages without pictures are passed over here, though fire() for a single page would still
        // look for a layout for their texts.
        if (page && imageCount(page) > 0)
            fire(page, QString(), nullptr);
    }
}
