/*
 * Common base of the macros that fill picture frames: it keeps their arguments, gives them one
 * undo text and checks the start page.
 */
#include "ETMacroImageAreaFilling.h"

#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"

#include <QDebug>
#include <QObject>

ETMacroImageAreaFilling::ETMacroImageAreaFilling(ETUndoStack* stack, ETPhotoFunModel* model, int startPage,
                                                 ETPhotoFunArea* startArea, const QList<ETImage*>& pictures,
                                                 ETProgressDialogController* progress)
    : ETMacro(stack)
    , myModel(model)
    , myStartPage(startPage)
    , myStartArea(startArea)
    , myPictures(pictures)
    , myProgress(progress)
{
}

QString ETMacroImageAreaFilling::text() const
{
    return QObject::tr("Bilder einfügen");
}

// The message needs a %1 for the page number. With 24 pages, 0 to 23 are valid; otherwise the
// message is logged and null tells the caller to stop.
ETPhotoFunPageListModel* ETMacroImageAreaFilling::pagesFromValidStart(const QString& invalidStartMessage) const
{
    ETPhotoFunPageListModel* pages = myModel ? myModel->pageListModel() : nullptr;
    if (!pages || myStartPage < 0 || myStartPage >= pages->count()) {
        qWarning().noquote() << invalidStartMessage.arg(myStartPage);
        return nullptr;
    }
    return pages;
}
