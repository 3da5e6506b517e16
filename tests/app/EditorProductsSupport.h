// A product of the start page edited as a user does in the main window:
// started from its button (for a button of several products the one of a
// name chosen in the window that asks), a photo dropped from the file
// manager onto it, an entry of a box of the product panel chosen with the
// mouse, and what the editor then shows (the photos in its frames, the "*"
// of a changed product in the window title).
#pragma once

#include "AppTestSupport.h"
#include "DemoResources.h"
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

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QRadioButton>
#include <QTest>

namespace EditorProducts {

// The main window started on a copy of the demo resources, with a new
// folder of three holiday photos (AppTest::writeHolidayPhotos); the folder,
// or empty with the reasons in errors when a start failed.
inline QString startWithPhotos(QStringList* errors)
{
    if (DemoResources::useCopy().isEmpty()) {
        errors->append(QStringLiteral("the demo resources could not be copied"));
        return QString();
    }
    const QString photos = AppTest::writeHolidayPhotos();
    if (photos.isEmpty()) {
        errors->append(QStringLiteral("the photos could not be written"));
        return QString();
    }
    return AppTest::startMainWindow(errors) ? photos : QString();
}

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
    bool offered = choice.isEmpty();
    if (!choice.isEmpty()) {
        scripted.setOnDialog([&choice, &offered](QDialog* dialog) {
            for (QRadioButton* entry : dialog->findChildren<QRadioButton*>()) {
                if (entry->text() == choice) {
                    entry->click();
                    offered = true;
                }
            }
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    }
    if (!AppTest::clickStartButton(button))
        return false;
    return offered && application->currentModeID() == ProgramModeEditor && scripted.errors().isEmpty();
}

// Opens the box's list and clicks the entry of the text, as a user chooses
// with the mouse; false when the box has no such entry or did not take it.
inline bool chooseEntry(QComboBox* box, const QString& text)
{
    const int row = box ? box->findText(text) : -1;
    if (row < 0)
        return false;
    box->showPopup();
    QAbstractItemView* list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 2000))
        return false;
    // The list takes no click right after it opened (that would be the
    // click that opened it).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QModelIndex entry = list->model()->index(row, box->modelColumn(), list->rootIndex());
    list->scrollTo(entry);
    const QPoint at = list->visualRect(entry).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    return !list->isVisible() && box->currentText() == text;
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
