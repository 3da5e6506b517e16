// The storyboard of the main window's editor and the spreads it shows, as
// the storyboard tests look at them: which photos lie on a spread, which the
// page area shows, and a click on a spread's thumbnail.
#pragma once

#include "AppTestSupport.h"
#include "DemoResources.h"
#include "../config/PreferenceTestSupport.h"

#include "ETAppearanceConfig.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListView.h"
#include "ETRoot.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QMainWindow>
#include <QStringList>
#include <QTest>

namespace StoryboardWindow {

inline ETPhotoFunController* editor()
{
    return ETPhotoFunController::instance();
}

inline ETGraphicsPagesView* pageArea()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

inline ETPhotoFunPageListView* strip()
{
    return ETRoot::mainWindow()->findChild<ETPhotoFunPageListView*>();
}

// The file names of the photos on the pages, sorted.
inline QStringList photos(const ETPhotoFunPageList& pages)
{
    QStringList names;
    for (ETPhotoFunPage* page : pages) {
        for (ETPhotoFunArea* area : page->areas().filterByType(IMAGEAREA)) {
            if (ETImage* image = area->image())
                names << image->fileInfo().fileName();
        }
    }
    names.sort();
    return names;
}

// The file names of the photos whose frames the page area shows, sorted.
inline QStringList shownPhotos()
{
    QStringList names;
    ETGraphicsPagesView* view = pageArea();
    ETFotoBookPageBundle* bundle = view->pageBundle();
    if (!bundle || view->scene() != bundle->scene())
        return names;
    for (ETPhotoFunPage* page : bundle->pages()) {
        for (ETPhotoFunArea* area : page->areas().filterByType(IMAGEAREA)) {
            QGraphicsItem* item = area->graphicsItem();
            if (area->image() && item && item->scene() == view->scene() && item->isVisible())
                names << area->image()->fileInfo().fileName();
        }
    }
    names.sort();
    return names;
}

// A left click on the storyboard's thumbnail of the row.
inline void clickRow(int row)
{
    ETPhotoFunPageListView* view = strip();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    QCoreApplication::processEvents();
}

// The main window started on a copy of the demo resources with a new book
// ("BKQ6"), a photo of its own ("urlaub<i>.jpg") dropped from the file
// manager on each of the first inner spreads, the storyboard shown; false
// when a step failed.
inline bool startBookWithPhotos(int spreadsWithPhotos)
{
    if (DemoResources::useCopy().isEmpty())
        return false;
    ETAppearanceConfig::instance()->load();
    PreferenceTestSupport::askNothingAtStart();
    QMainWindow* window = AppTest::startMainWindow();
    if (!window)
        return false;
    window->activateWindow();
    const QString folder = AppTest::writeHolidayPhotos();
    if (!QTest::qWaitForWindowExposed(window) || folder.isEmpty() || !AppTest::startProduct(QStringLiteral("BKQ6")))
        return false;
    for (int i = 0; i < spreadsWithPhotos; ++i) {
        if (!AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln"))
            || !QTest::qWaitFor([] { return editor()->visiblePages().size() == 2; })
            || !AppTest::dropPictureOnMiddle(pageArea(), editor()->visiblePages().at(0),
                                             folder + QStringLiteral("/urlaub%1.jpg").arg(i)))
            return false;
    }
    return QTest::qWaitFor([] { return strip()->isVisible() && strip()->isEnabled(); });
}

} // namespace StoryboardWindow
