#include "ETMacroSetTemplate.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETTemplate.h"
#include "ETUndoManager.h"

#include <QObject>

ETMacroSetTemplate::ETMacroSetTemplate(ETUndoStack* stack, ETPhotoFunPage* page, ETTemplate* templ, int flags)
    : ETMacro(stack)
    , myPage(page)
    , myTemplate(templ)
    , myFlags(flags)
{
}

QString ETMacroSetTemplate::text() const
{
    return QObject::tr("Template setzen");
}

bool ETMacroSetTemplate::isPageTemplate(const ETTemplate* templ)
{
    return templ && (templ->backgroundType() & 500) != 0;
}

int ETMacroSetTemplate::doCoreAction()
{
    if (!myTemplate || !myPage || (myPage->locked() && !(myFlags & 16)))
        return 0;
    ETUndoManager* undo = ETUndoManager::instance();
    const bool pageTemplate = isPageTemplate(myTemplate);
    ETTemplate* root = myTemplate->rootTemplate();
    const auto removeOtherGroups = [this, undo, root]() {
        for (ETTemplate* stored : myPage->backgroundTemplates()) {
            if (stored->rootTemplate() != root)
                undo->removeContent(myPage, stored->backgroundType());
        }
    };
    if (pageTemplate)
        removeOtherGroups();
    if (myTemplate->category() == 2) {
        for (ETTemplate* stored : myPage->backgroundTemplates())
            undo->removeContent(myPage, stored->backgroundType());
    }
    if (myTemplate->hasLayout() && pageTemplate)
        removeOtherGroups();
    undo->setBackgroundTemplate(myPage->background(), myTemplate);
    if (myTemplate->hasFile() && !(myFlags & 4) && myTemplate->backgroundType() != 2)
        undo->removeAreas(myPage, IMAGEBACKGROUNDAREA, 23, 1);
    if (pageTemplate && !myTemplate->joinedGroupHasLayout() && !(myFlags & 32))
        undo->removeAreas(myPage, ALLAREATYPES, 23, 0);
    if (myTemplate->hasLayout() && !(myFlags & 64)) {
        const uint mask = ((myFlags & 2) && !pageTemplate) ? 507 : 511;
        const ETPhotoFunAreaList created = myTemplate->createAreasForPage(myPage);
        const ETPhotoFunAreaList taken = created.filterByType(mask);
        for (ETPhotoFunArea* area : created) {
            // The areas left out were never handed to anyone.
            if (!taken.contains(area))
                delete area;
        }
        undo->setLayout(myPage, taken, myFlags);
    }
    return 1;
}
