#include "ETUndoManager.h"

#include "ETPhotoFunArea.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunAbstractTextArea.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunText.h"
#include "ETMacroListOfCommands.h"
#include "ETTemplate.h"
#include "ETUndoCommandAreaRemoveBackgroundTemplate.h"
#include "ETUndoCommandPageRemoveArea.h"
#include "ETUndoStack.h"

#include <QDebug>

ETUndoManager* ETUndoManager::instance()
{
    static ETUndoManager* manager = new ETUndoManager;
    return manager;
}

ETUndoManager::ETUndoManager()
    : m_undoStack(new ETUndoStack(this))
{
}

void ETUndoManager::removeAreas(ETPhotoFunPage* page, uint typeMask, uint relationMask, bool force)
{
    if (!page)
        return;
    ETPhotoFunAreaList candidates;
    const ETPhotoFunPosition whole(page);
    for (ETPhotoFunArea* area : page->areas().filterByType(typeMask)) {
        if (force || (area->position().intersects(whole) & relationMask))
            candidates.append(area);
    }
    if (candidates.isEmpty())
        return;
    ETMacroListOfCommands list(m_undoStack, tr("Areas löschen"));
    for (ETPhotoFunArea* area : candidates)
        list.addCommand(new ETUndoCommandPageRemoveArea(page, area));
    list.execute();
}

void ETUndoManager::removeContent(ETPhotoFunPage* page, int sideMask)
{
    if (!page || !page->background() || page->background()->templatesOfType(sideMask).isEmpty())
        return;
    ETMacroListOfCommands list(m_undoStack, tr("Inhalt entfernen"));
    list.addCommand(new ETUndoCommandAreaRemoveBackgroundTemplate(page->background(), sideMask));
    list.execute();
}

void ETUndoManager::clearUndoStack()
{
    m_undoStack->clear();
    m_undoStack->setClean();
}

void ETUndoManager::removePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages)
{
    if (!model || pages.isEmpty())
        return;
    m_pageOperations.append(QStringLiteral("removePages %1").arg(pages.size()));
    model->removePages(pages);
    // Without an undo command nobody keeps the removed pages.
    qDeleteAll(pages);
}

void ETUndoManager::setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    if (background && templ)
        background->setTemplate(templ);
}

void ETUndoManager::removeBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    if (background && templ)
        background->removeTemplate(templ);
}

void ETUndoManager::setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags)
{
    if (!page || !templ)
        return;
    m_pageOperations.append(QStringLiteral("setTemplate %1").arg(templ->name()));
    page->setTemplate(templ, flags);
}

void ETUndoManager::setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int mode, int flags)
{
    Q_UNUSED(mode);
    if (!page)
        return;
    m_pageOperations.append(QStringLiteral("setPageTemplates %1").arg(templates.size()));
    for (ETTemplate* templ : templates) {
        if (templ && page->background())
            page->background()->setTemplate(templ);
    }
    Q_UNUSED(flags);
}

void ETUndoManager::setPageLocked(ETPhotoFunPage* page, int state)
{
    if (!page)
        return;
    m_pageOperations.append(QStringLiteral("setPageLocked %1").arg(state));
    ETPhotoFunPage* first = page->buddies() && page->buddies()->firstPage() ? page->buddies()->firstPage() : page;
    first->setLocked(state);
}

bool ETUndoManager::setETImage(ETPhotoFunArea* area, ETImage* image)
{
    auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(area);
    if (!picture || !image)
        return false;
    picture->setAndFitImage(image);
    return picture->image() == image;
}

namespace {

// The quarter turns that bring a donor picture upright in a frame whose
// rotation differs by the degrees: 0 none, 1 clockwise, -1 counter-clockwise, 2 half.
int layoutDonorTurns(int degrees)
{
    if (degrees < 76 || degrees > 284)
        return 0;
    if (degrees <= 134)
        return 1;
    if (degrees >= 226)
        return -1;
    return 2;
}

} // namespace

void ETUndoManager::setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags)
{
    if (!page)
        return;
    // Flag 2: the new layout brings no texts, so the page keeps its own.
    uint oldKinds = (flags & 128) ? 23 : 31;
    if (flags & 2)
        oldKinds &= ~uint(TEXTAREA);
    const ETPhotoFunAreaList old = page->areasOnPage(30).filterByType(oldKinds);
    ETPhotoFunAreaList leaving;
    for (ETPhotoFunArea* area : old) {
        if (!keepsPlaceInLayout(area))
            leaving.append(area);
    }
    ETPhotoFunAreaList donors = leaving.filterByContent(2);
    for (ETPhotoFunArea* area : areas) {
        if (!area)
            continue;
        page->addArea(area, false);
        ETPhotoFunArea* donor = nullptr;
        for (ETPhotoFunArea* candidate : donors) {
            if (candidate->areaType() == area->areaType()) {
                donor = candidate;
                break;
            }
        }
        if (!donor)
            continue;
        donors.removeAll(donor);
        takeOverContent(area, donor);
    }
    ETPhotoFunPageList pages;
    if (page->buddies())
        pages = page->buddies()->pages();
    else
        pages.append(page);
    for (ETPhotoFunArea* area : leaving) {
        for (ETPhotoFunPage* owner : pages) {
            if (owner->areas().contains(area)) {
                owner->removeArea(area);
                break;
            }
        }
        delete area;
    }
}

bool ETUndoManager::keepsPlaceInLayout(ETPhotoFunArea* area) const
{
    if (auto* text = dynamic_cast<ETPhotoFunText*>(area))
        return text->isPageNumber() || text->isSpineText();
    auto* textArea = dynamic_cast<ETPhotoFunAbstractTextArea*>(area);
    return textArea && textArea->isSpineText();
}

void ETUndoManager::takeOverContent(ETPhotoFunArea* area, ETPhotoFunArea* donor)
{
    if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
        ETImage* picture = donor->image();
        const int turns = layoutDonorTurns((donor->rotation() - area->rotation() + 720) % 360);
        if (turns != 0) {
            if (ETImage* turned = ETPhotoFunImageAbstract::turnedImage(picture, turns))
                picture = turned;
        }
        setETImage(area, picture);
        return;
    }
    auto* text = dynamic_cast<ETPhotoFunAbstractTextArea*>(area);
    auto* oldText = dynamic_cast<ETPhotoFunAbstractTextArea*>(donor);
    if (text && oldText) {
        text->setHtml(oldText->toHtml());
        return;
    }
    qWarning().noquote() << QStringLiteral("ETMacroSetLayout::doCoreAction() areaType not supported");
}
