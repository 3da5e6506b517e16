#include "ETUndoManager.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunBackground.h"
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
