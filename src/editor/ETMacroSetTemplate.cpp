/*
 * Passes one template and its flags to the page's step; a null page answers 0.
 */
#include "ETMacroSetTemplate.h"

#include "ETPhotoFunPage.h"
#include "ETTemplate.h"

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
    // 500 is decimal, 4+16+32+64+128+256: a type of 8 alone fails, 12 passes through its 4.
    return templ && (templ->backgroundType() & 500) != 0;
}

int ETMacroSetTemplate::doCoreAction()
{
    return myPage ? myPage->stepSetTemplate(*this, myTemplate, myFlags) : 0;
}
