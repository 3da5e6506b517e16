#include "ETMacroSetTemplates.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "ETUndoManager.h"

#include <QObject>

ETMacroSetTemplates::ETMacroSetTemplates(ETUndoStack* stack, ETPhotoFunPage* page,
                                         const QList<ETTemplate*>& templates, int flags)
    : ETMacro(stack)
    , myPage(page)
    , myTemplates(templates)
    , myFlags(flags)
{
    myTemplates.removeAll(nullptr);
}

QString ETMacroSetTemplates::text() const
{
    return QObject::tr("Templates setzen");
}

int ETMacroSetTemplates::doCoreAction()
{
    if (!myPage)
        return 0;
    ETUndoManager* undo = ETUndoManager::instance();
    int result = 0;
    for (ETTemplate* templ : myTemplates) {
        if (!myPage->isCover()) {
            if (myPage->canApplyTemplate(templ, true)) {
                undo->setTemplate(myPage, templ, myFlags);
                result = 1;
            }
            continue;
        }
        if (templ->hasFile() && myPage->acceptsTemplate(templ)) {
            const ETPhotoFunPageList spread =
                myPage->buddies() ? myPage->buddies()->pages() : ETPhotoFunPageList{myPage};
            for (ETPhotoFunPage* page : spread) {
                if (!page->isOfType(512))
                    undo->setTemplate(page, templ, myFlags);
            }
            result = 1;
            ETPhotoFunPageListModel* pages = myPage->model();
            for (int i = 0; pages && i < pages->count(); ++i) {
                ETPhotoFunPage* page = pages->page(i);
                if (page && page->isOfType(8192)) {
                    if (ETTemplate* white = ETTemplateRegistry::instance()->templateByIdentifier(QStringLiteral("Weiß")))
                        undo->setTemplate(page, white, myFlags);
                    break;
                }
            }
        } else if (templ->hasLayout() && myPage->canApplyLayout(templ, true)) {
            undo->setTemplate(myPage, templ, myFlags);
            result = 1;
        }
    }
    return result;
}
