// A product of the start page edited as a user does in the main window:
// started from its button (for a button of several products the one of a
// name chosen in the window that asks), a photo dropped from the file
// manager onto it, and what the editor then shows (the photos in its
// frames, the "*" of a changed product in the window title).
#pragma once

#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETApplicationController.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"

#include <QDialog>
#include <QMainWindow>
#include <QRadioButton>

namespace EditorProducts {

inline ETPhotoFunModel* document()
{
    return ETPhotoFunController::instance()->photoFunModel();
}

inline bool titleMarked()
{
    return ETRoot::mainWindow()->windowTitle().endsWith(QLatin1Char('*'));
}

// The photos the product shows in its frames.
inline int shownPhotos(ETPhotoFunModel* model)
{
    int photos = 0;
    if (!model)
        return photos;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas().filterByType(IMAGEAREA))
            photos += area->image() ? 1 : 0;
    }
    return photos;
}

// Back to the start page when another page shows (a product left without
// keeping it), then a click on the start-page button ("<id>: normal"); for
// a button of several products the one named choice is chosen in the window
// that asks ("OK"). True when the editor shows the new product.
inline bool start(const QString& button, const QString& choice = QString())
{
    ETApplicationController* application = ETApplicationController::instance();
    if (application->currentModeID() != ProgramModeStartPage) {
        ZelkScriptedRequester scripted;
        AppTest::scriptLeavingEditor(scripted);
        if (!application->raiseHomePage())
            return false;
    }
    ZelkScriptedRequester scripted;
    if (!choice.isEmpty()) {
        scripted.setOnDialog([choice](QDialog* dialog) {
            for (QRadioButton* offered : dialog->findChildren<QRadioButton*>()) {
                if (offered->text() == choice)
                    offered->click();
            }
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    }
    if (!AppTest::clickStartButton(button))
        return false;
    return application->currentModeID() == ProgramModeEditor && scripted.errors().isEmpty();
}

// A photo dropped from the file manager onto the middle of a shown page
// (the first one, or the one of that place on the canvas); true when the
// product shows one photo more.
inline bool dropPhoto(const QString& photo, int shownPage = 0)
{
    auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
    ETPhotoFunModel* model = document();
    const ETPhotoFunPageList pages = ETPhotoFunController::instance()->visiblePages();
    if (!view || !model || shownPage < 0 || shownPage >= pages.size())
        return false;
    const int before = shownPhotos(model);
    return AppTest::dropPictureOnMiddle(view, pages.at(shownPage), photo) && shownPhotos(model) > before;
}

} // namespace EditorProducts
