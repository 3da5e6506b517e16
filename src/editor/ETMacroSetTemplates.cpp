/*
 * Holds a list of templates and the flags for the page's step, which applies them; a null page
 * answers 0.
 */
#include "ETMacroSetTemplates.h"

#include "ETPhotoFunPage.h"

#include <QObject>

ETMacroSetTemplates::ETMacroSetTemplates(ETUndoStack* stack, ETPhotoFunPage* page,
                                         const QList<ETTemplate*>& templates, int flags)
    : ETMacro(stack)
    , myPage(page)
    , myTemplates(templates)
    , myFlags(flags)
{
    // Drops null entries from the macro's own copy, so the step gets none.
    myTemplates.removeAll(nullptr);
}

QString ETMacroSetTemplates::text() const
{
    return QObject::tr("Templates setzen");
}

int ETMacroSetTemplates::doCoreAction()
{
    return myPage ? myPage->stepSetTemplates(*this, myTemplates, myFlags) : 0;
}
