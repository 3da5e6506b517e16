/*
 * Forwards each question to the page it points to, and gives a neutral answer when there is none.
 * The page is not owned and must outlive this object and its copies.
 */
#include "ETPhotoFunPagePropertiesPage.h"

#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPage.h"
#include "ETProductType.h"
#include "ETTemplateFrame.h"
#include "ETTheme.h"

ETPhotoFunPageType ETPhotoFunPagePropertiesPage::type() const
{
    return myPage ? myPage->type() : UNKNOWNPAGE;
}

ETPhotoFunPageAlignment ETPhotoFunPagePropertiesPage::alignment() const
{
    return myPage ? myPage->modelAlignment() : ALIGNUNKNOWN;
}

ETProductType ETPhotoFunPagePropertiesPage::productType() const
{
    return myPage ? myPage->modelProductType() : ETProductType(0);
}

ETTemplateFrame* ETPhotoFunPagePropertiesPage::frame() const
{
    if (!myPage || !myPage->background())
        return nullptr;
    // The cast gives null when the background found is of another kind, so callers must expect
    // null even for a page with a background.
    return dynamic_cast<ETTemplateFrame*>(myPage->background()->backgroundFor(1024));
}

unsigned int ETPhotoFunPagePropertiesPage::allowedAreaTypes() const
{
    if (!myPage)
        return 0;
    const bool locked = myPage->hasLockedTemplate();
    // The type decides before the lock: the four types listed hold nothing, locked or not.
    switch (type()) {
    case FRONTCOVER:
    case BACKCOVER:
    case EMPTYPAGE:
    case HOLEPAGEBACKSIDE: return 0;
    default: return locked ? TEXTAREA : USABLEAREA;
    }
}

ETTheme ETPhotoFunPagePropertiesPage::theme() const
{
    return myPage ? myPage->modelTheme() : ETTheme();
}
