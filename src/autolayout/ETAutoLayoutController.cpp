#include "ETAutoLayoutController.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"

ETAutoLayoutController* ETAutoLayoutController::instance()
{
    static ETAutoLayoutController* controller = new ETAutoLayoutController;
    return controller;
}

void ETAutoLayoutController::activateAutoLayout(bool on)
{
    m_active = on;
}

void ETAutoLayoutController::relayoutPage(ETPhotoFunPage* page, const QString& headline, ETMacroListOfCommands* macro)
{
    Q_UNUSED(headline);
    Q_UNUSED(macro);
    if (page)
        emit pageLayoutRequested(page);
}

void ETAutoLayoutController::fire(const ETPhotoFunPageList& pages)
{
    for (ETPhotoFunPage* page : pages) {
        if (page && !page->areas().filterByType(IMAGEAREA).filterByContent(2).isEmpty())
            relayoutPage(page, QString(), nullptr);
    }
}
