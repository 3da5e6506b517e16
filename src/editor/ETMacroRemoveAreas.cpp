#include "ETMacroRemoveAreas.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunAbstractTextArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETUndoCommandPageRemoveArea.h"

#include <QObject>

ETMacroRemoveAreas::ETMacroRemoveAreas(ETUndoStack* stack, ETPhotoFunPage* page, int typeMask, int relationMask,
                                       int force)
    : ETMacro(stack)
    , myPage(page)
    , myTypeMask(typeMask)
    , myRelationMask(relationMask)
    , myForce(force)
{
}

QString ETMacroRemoveAreas::text() const
{
    return QObject::tr("Areas löschen");
}

int ETMacroRemoveAreas::doCoreAction()
{
    if (!myPage)
        return 1;
    const QString undoText = text();
    const ETPhotoFunAreaList candidates =
        myPage->areasOnPage(static_cast<uint>(myRelationMask)).filterByType(static_cast<uint>(myTypeMask));
    for (ETPhotoFunArea* candidate : candidates) {
        auto* textArea = dynamic_cast<ETPhotoFunAbstractTextArea*>(candidate);
        if (!myForce && textArea && textArea->isSpineText())
            continue;
        // The area lies in the list of one page of its spread: each page
        // takes it off (the others change nothing).
        ETPhotoFunPage* page = candidate->page();
        if (!page)
            continue;
        const ETPhotoFunPageList pages = page->buddies() ? page->buddies()->pages() : ETPhotoFunPageList{page};
        for (ETPhotoFunPage* owner : pages)
            push(new ETUndoCommandPageRemoveArea(owner, candidate, undoText));
    }
    return 1;
}
