#include "ETUndoManager.h"

#include "ETPhotoFunArea.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETTemplate.h"

#include <QUndoStack>

ETUndoManager* ETUndoManager::instance()
{
    static ETUndoManager* manager = new ETUndoManager;
    return manager;
}

ETUndoManager::ETUndoManager()
    : m_undoStack(new QUndoStack(this))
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
    for (ETPhotoFunArea* area : candidates) {
        page->removeArea(area);
        delete area;
    }
}

void ETUndoManager::removeContent(ETPhotoFunPage* page, int sideMask)
{
    if (!page || !page->background())
        return;
    for (ETTemplate* templ : page->background()->templatesOfType(sideMask))
        page->background()->removeTemplate(templ);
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
    Q_UNUSED(flags);
    if (!page || !templ)
        return;
    m_pageOperations.append(QStringLiteral("setTemplate %1").arg(templ->name()));
    if (page->background())
        page->background()->setTemplate(templ);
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
