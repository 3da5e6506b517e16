/*
 * Carries out document steps at once, without an undo history. A step such as setTemplate hands
 * this object to the page or model, which decides what to do and can call back into the smaller
 * parts here, such as takeAreaOff, or into further steps. Guards of type Running count how deep
 * the steps are nested; what the parts take out is collected in two lists and sorted out when the
 * outermost guard ends. Callers get the object to use from access(), which picks between the
 * installed editor and a per-thread instance of this class.
 */
#include "ETDocumentDirectSteps.h"

#include "ETConfigEditor.h"
#include "ETPhotoFunAbstractTextArea.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductType.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <utility>

// Scope guard declared first in a step. As a local it ends after the step's return value is
// computed, also when an exception leaves the step. A removeAreas called back from within
// setTemplate takes the depth from 1 to 2 and back to 1; the clean-up waits for the 0.
class ETDocumentDirectSteps::Running
{
public:
    explicit Running(ETDocumentDirectSteps& steps)
        : mySteps(steps)
    {
        ++mySteps.myDepth;
    }
    ~Running()
    {
        if (--mySteps.myDepth == 0)
            mySteps.deleteLeftOut();
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    ETDocumentDirectSteps& mySteps;
};

ETDocumentDirectSteps::ETDocumentDirectSteps() = default;

ETDocumentDirectSteps::~ETDocumentDirectSteps() = default;

namespace {
// A count and not a flag, so an inner scope that ends leaves an outer one in force; each thread
// has its own.
thread_local int t_ownStepsScopes = 0;
} // namespace

ETDocumentDirectSteps::OwnStepsScope::OwnStepsScope()
{
    ++t_ownStepsScopes;
}

// Has to run on the thread that made the scope, as the count it lowers is that thread's.
ETDocumentDirectSteps::OwnStepsScope::~OwnStepsScope()
{
    --t_ownStepsScopes;
}

ETEditorAccess* ETDocumentDirectSteps::access()
{
    // The editor and its undo history belong to the GUI thread; a document
    // on another thread (the copy an order run prepares) changes directly.
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is no GUI thread to compare with, and an installed
    // editor is still used.
    if (t_ownStepsScopes == 0 && (!application || application->thread() == QThread::currentThread())) {
        if (ETEditorAccess* editor = ETEditorAccess::installed())
            return editor;
    }
    // One per thread: a document read on a worker makes its steps there.
    thread_local ETDocumentDirectSteps steps;
    // The object ends with its thread, so the pointer must not be kept or handed to another
    // thread.
    return &steps;
}

int ETDocumentDirectSteps::changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk)
{
    const Running running(*this);
    return model ? model->stepChangePageCount(*this, wanted, doNotAsk) : 0;
}

int ETDocumentDirectSteps::setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates)
{
    return setPageTemplates(page, templates, 0, 0);
}

int ETDocumentDirectSteps::setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates,
                                            int insertionStrategy, int flags)
{
    const Running running(*this);
    return page ? page->stepSetPageTemplates(*this, templates, insertionStrategy, flags) : 0;
}

// A null page answers 1 here and in removeContent, while the template and layout steps answer 0
// for it.
int ETDocumentDirectSteps::removeAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force)
{
    const Running running(*this);
    return page ? page->stepRemoveAreas(*this, typeMask, relationMask, force) : 1;
}

int ETDocumentDirectSteps::removeContent(ETPhotoFunPage* page, int sideMask)
{
    const Running running(*this);
    return page ? page->stepRemoveContent(*this, sideMask) : 1;
}

int ETDocumentDirectSteps::setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags)
{
    const Running running(*this);
    return page ? page->stepSetTemplate(*this, templ, flags) : 0;
}

int ETDocumentDirectSteps::setTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags)
{
    const Running running(*this);
    return page ? page->stepSetTemplates(*this, templates, flags) : 0;
}

int ETDocumentDirectSteps::setPageLocked(ETPhotoFunPage* page, int state)
{
    // The lock belongs to the first page of the spread.
    if (page)
        page->firstPageOfSpread()->setLocked(state);
    return 1;
}

int ETDocumentDirectSteps::setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags)
{
    const Running running(*this);
    return page ? page->stepSetLayout(*this, areas, flags) : 0;
}

int ETDocumentDirectSteps::setETImage(ETPhotoFunArea* area, ETImage* image)
{
    const Running running(*this);
    return area ? area->stepSetETImage(*this, image) : 1;
}

// A null template changes nothing and does not clear the background; removeBackgroundTemplate is
// the step for that. The answer is 1 either way.
int ETDocumentDirectSteps::setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    if (background && templ)
        background->setTemplate(templ);
    return 1;
}

int ETDocumentDirectSteps::removeBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    // The template only serves to find its side; the removal then goes by that side.
    if (background)
        background->removeTemplatesOfType(background->sideHolding(templ));
    return 1;
}

int ETDocumentDirectSteps::removePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages)
{
    const Running running(*this);
    takePagesOut(model, pages);
    return 1;
}

int ETDocumentDirectSteps::setCalendarDate(ETPhotoFunModel* model, const QDate& date)
{
    if (model)
        model->setCalendarYear(date);
    return 1;
}

int ETDocumentDirectSteps::convertModel(ETPhotoFunModel* model, const ETProductType& type)
{
    return model && model->convert(type) ? 1 : 0;
}

int ETDocumentDirectSteps::removeAreaList(const ETPhotoFunAreaList& areas)
{
    const Running running(*this);
    for (ETPhotoFunArea* area : areas) {
        if (area)
            takeAreaOff(ETPhotoFunPage::pageHolding(area), area);
    }
    return 1;
}

int ETDocumentDirectSteps::setTemplateForAllNormalPages(ETPhotoFunModel* model, ETTemplate* templ,
                                                        int insertionStrategy)
{
    if (model)
        model->setTemplateForNormalPages(templ, insertionStrategy);
    return 1;
}

// Sets no guard, so it counts on a running step: after a call outside one, the area waits in the
// list until the next outermost step ends.
void ETDocumentDirectSteps::takeAreaOff(ETPhotoFunPage* page, ETPhotoFunArea* area)
{
    if (!page || !area)
        return;
    page->removeArea(area);
    // Guarded pointers, so an area or page deleted in the meantime reads as null later. The page
    // is kept to find where the area may have gone.
    myLeftAreas.append({QPointer<ETPhotoFunArea>(area), QPointer<ETPhotoFunPage>(page)});
}

void ETDocumentDirectSteps::putAreaOn(ETPhotoFunPage* page, ETPhotoFunArea* area)
{
    // The spread keeps its areas on its first page.
    if (page && area)
        page->firstPageOfSpread()->addArea(area, true);
}

void ETDocumentDirectSteps::setAreaText(ETPhotoFunArea* area, const QString& html)
{
    // The cast gives null for a null area and for other kinds of area, which are then left alone;
    // the picture parts below work the same way.
    if (auto* text = dynamic_cast<ETPhotoFunAbstractTextArea*>(area))
        text->setHtml(html);
}

void ETDocumentDirectSteps::insertPages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages, int position)
{
    if (model)
        model->insertPages(pages, position);
}

void ETDocumentDirectSteps::takePagesOut(ETPhotoFunModel* model, const ETPhotoFunPageList& pages)
{
    if (!model)
        return;
    // If no step is running, this guard is the outermost one, and pages that left their list are
    // deleted before the call returns.
    const Running running(*this);
    model->removePages(pages);
    // Recording a page does not condemn it: one that is in its list again when the outermost step
    // ends is kept.
    for (ETPhotoFunPage* page : pages)
        myLeftPages.append(QPointer<ETPhotoFunPage>(page));
}

void ETDocumentDirectSteps::setPhoto(ETPhotoFunArea* area, ETImage* image)
{
    if (auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(area))
        picture->setImage(image);
}

void ETDocumentDirectSteps::setBorder(ETPhotoFunArea* area, int width, const QColor& colour)
{
    if (area)
        area->changeBorder(width, colour);
}

void ETDocumentDirectSteps::setShadow(ETPhotoFunArea* area, const ETShadowConfig& shadow)
{
    if (area)
        area->setShadow(shadow);
}

void ETDocumentDirectSteps::resizeToImage(ETPhotoFunArea* area)
{
    if (auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(area))
        picture->resizeToImage();
}

void ETDocumentDirectSteps::fitContent(ETPhotoFunArea* area)
{
    if (area)
        area->fitContent();
}

void ETDocumentDirectSteps::setABK(ETPhotoFunArea* area, int on)
{
    // Written directly, with no notification, as the editor's step does.
    if (auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(area))
        picture->setUseABK(on);
}

void ETDocumentDirectSteps::setStackingLevel(ETPhotoFunArea* area, int z)
{
    if (area)
        area->setZPosition(z, true);
}

bool ETDocumentDirectSteps::adjustsFramesToPhotos(ETPhotoFunArea* area)
{
    // The preference of the document's own product kind (the editor takes
    // the kind of the document it shows).
    const int kind = area && area->page() ? area->page()->productType().productKind() : 0;
    return ETConfigEditor::instance()->adjustBoxesToPhotosIn(kind);
}

// Works in two phases: first it settles which areas and pages are placed nowhere, then it deletes,
// so the checks do not read objects deleted here.
void ETDocumentDirectSteps::deleteLeftOut()
{
    if (myLeftAreas.isEmpty() && myLeftPages.isEmpty())
        return;
    // Emptied before anything is deleted: a step started by a destructor would fill fresh lists
    // and not the ones walked here.
    const auto leftAreas = std::exchange(myLeftAreas, {});
    const auto leftPages = std::exchange(myLeftPages, {});
    // Every page an area that left could lie on now: the pages of the lists
    // it left, and the pages that left (they delete the areas still on them).
    QSet<ETPhotoFunPage*> livePages;
    for (const auto& [area, page] : leftAreas) {
        if (!page)
            continue;
        livePages.insert(page.data());
        // An area moved to another page of the same list is found this way, although only the page
        // it left was recorded.
        if (ETPhotoFunPageListModel* list = page->model()) {
            for (ETPhotoFunPage* listed : list->pages())
                livePages.insert(listed);
        }
    }
    ETPhotoFunPageList detachedPages;
    for (const QPointer<ETPhotoFunPage>& page : leftPages) {
        // A page taken out twice is listed twice and must be deleted once.
        if (!page || detachedPages.contains(page.data()))
            continue;
        livePages.insert(page.data());
        // A page of no page list is none of the steps' business.
        if (page->model() && !page->model()->contains(page.data()))
            detachedPages.append(page.data());
    }
    ETPhotoFunAreaList detachedAreas;
    for (const auto& [area, page] : leftAreas) {
        // A page background belongs to its page.
        if (!area || area->isBackground() || detachedAreas.contains(area.data()))
            continue;
        // A structured binding is not captured: clang before 16 rejects it.
        ETPhotoFunArea* const candidate = area.data();
        const bool placed = std::any_of(livePages.cbegin(), livePages.cend(),
                                        [candidate](ETPhotoFunPage* live) { return live->areas().contains(candidate); });
        if (!placed)
            detachedAreas.append(area.data());
    }
    // These lie on none of the pages deleted next, so those pages do not delete them a second
    // time.
    for (ETPhotoFunArea* area : detachedAreas)
        delete area;
    for (ETPhotoFunPage* page : detachedPages)
        delete page;
}
