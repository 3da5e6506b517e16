#include "ETMacroRemoveContent.h"

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETTemplate.h"
#include "ETUndoManager.h"

#include <QObject>
#include <QSet>

ETMacroRemoveContent::ETMacroRemoveContent(ETUndoStack* stack, ETPhotoFunPage* page, int sideMask)
    : ETMacro(stack)
    , myPage(page)
    , mySideMask(sideMask)
{
}

QString ETMacroRemoveContent::text() const
{
    return QObject::tr("Inhalt entfernen");
}

int ETMacroRemoveContent::doCoreAction()
{
    if (!myPage || !myPage->background())
        return 1;
    // A page outside a page list (one being prepared) has no neighbours and
    // is being filled by its caller: only its own templates go, the chains
    // end at it and its areas stay.
    ETPhotoFunPageListModel* pages = myPage->model();
    const bool listed = pages && pages->contains(myPage);
    const auto previousOf = [pages, listed](ETPhotoFunPage* page) {
        return listed && pages->hasPreviousPage(page) ? pages->previousPage(page) : nullptr;
    };
    const auto nextOf = [pages, listed](ETPhotoFunPage* page) { return listed ? pages->nextPage(page) : nullptr; };
    ETUndoManager* undo = ETUndoManager::instance();
    const auto sideMask = static_cast<unsigned int>(mySideMask);
    for (unsigned int side = 1; side != 0 && side <= sideMask; side <<= 1) {
        if (!(sideMask & side))
            continue;
        ETTemplate* templ = myPage->background()->backgroundFor(static_cast<int>(side));
        if (!templ)
            continue;
        // Back to the chain's first template and its page. Chains come from
        // files, so a template met twice ends the walk (a cycle must not hang
        // the editor); a joined predecessor shares the page.
        ETPhotoFunPage* page = myPage;
        QSet<ETTemplate*> visited{templ};
        while (ETTemplate* previous = templ->previousTemplate()) {
            if (visited.contains(previous))
                break;
            if (!previous->isJoined()) {
                ETPhotoFunPage* before = previousOf(page);
                if (!before)
                    break;
                page = before;
            }
            visited.insert(previous);
            templ = previous;
        }
        // Forward along the chain, removing each template from its page.
        QSet<ETTemplate*> removed;
        while (templ && page && !removed.contains(templ)) {
            removed.insert(templ);
            undo->removeBackgroundTemplate(page->background(), templ);
            if (listed && templ->joinedGroupHasLayout())
                undo->removeAreas(page, ALLAREATYPES, 23, 0);
            ETTemplate* next = templ->nextTemplate();
            if (next && !templ->isJoined())
                page = nextOf(page);
            templ = next;
        }
    }
    return 1;
}
