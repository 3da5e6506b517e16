/*
 * Holds the templates, strategy and flags until the macro runs, then passes them to the page's
 * step; a null page answers 0.
 */
#include "ETMacroSetPageTemplates.h"

#include "ETPhotoFunPage.h"

#include <QObject>

ETMacroSetPageTemplates::ETMacroSetPageTemplates(ETUndoStack* stack, ETPhotoFunPage* page,
                                                 const QList<ETTemplate*>& templates, int insertionStrategy,
                                                 int flags)
    : ETMacro(stack)
    , myPage(page)
    , myTemplates(templates)
    , myStrategy(insertionStrategy)
    , myFlags(flags)
{
    // Null entries are dropped from the macro's own list, so the page's step gets none and the
    // caller's list stays as it was.
    myTemplates.removeAll(nullptr);
}

QString ETMacroSetPageTemplates::text() const
{
    return QObject::tr("Templates setzen");
}

int ETMacroSetPageTemplates::doCoreAction()
{
    return myPage ? myPage->stepSetPageTemplates(*this, myTemplates, myStrategy, myFlags) : 0;
}
