// Pictures meant for the cover of a photo book, as a user sends them in the
// program's main window: "Einband" clicked in the storyboard, a photo of the
// picture list selected and "Markierte hinzufügen" clicked under it, or
// dragged from the file manager onto the cover beside its frames. A cover
// takes pictures only into the frames of its layout: with an empty frame
// the photo fills it, without one the user is told why nothing was placed
// (before, both ways did nothing, silently). A clipart dropped on the cover,
// which takes none, is not placed either, and the user is told so.
// Screenshots of the main window are kept when ZELK_SCREENSHOTS names a
// folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETConfigGeneral.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListView.h"
#include "ETRoot.h"
#include "ETTemplateListView.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "zelk.h"

#include <QAction>
#include <QListView>
#include <QMainWindow>
#include <QMimeData>
#include <QToolButton>

#include <memory>

namespace {

ETPhotoFunController* coverPicturesEditor()
{
    return ETPhotoFunController::instance();
}

// The picture frames of the shown spread.
ETPhotoFunAreaList coverPicturesFrames()
{
    ETPhotoFunAreaList frames;
    for (ETPhotoFunPage* page : coverPicturesEditor()->visiblePages())
        frames.append(page->areas().filterByType(IMAGEAREA));
    return frames;
}

// Selects the photo of that name in the picture list and clicks the tool
// button "Markierte hinzufügen" under the list; false when the list does
// not show the photo or the button is not there to click.
bool coverPicturesAddPhoto(const QString& name)
{
    ETImageListView* list = ETLeftSideController::instance()->panelView();
    auto* model = list ? qobject_cast<ETImageListModel*>(list->model()) : nullptr;
    bool selected = false;
    for (int row = 0; model && row < model->rowCount() && !selected; ++row) {
        const QModelIndex index = model->index(row, 0);
        ETImage* image = model->imageAt(index);
        if (!image || image->fileInfo().fileName() != name)
            continue;
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        selected = true;
    }
    QAction* add = ETActionRegistry::instance()->getAction(73);
    if (!selected || !add || !add->isEnabled())
        return false;
    for (QObject* shown : add->associatedObjects()) {
        auto* button = qobject_cast<QToolButton*>(shown);
        if (button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

} // namespace

class TestEditorCoverPictures : public QObject
{
    Q_OBJECT

    QString m_home;

private slots:
    void initTestCase()
    {
        const QString started = AppTest::startWithHolidayPhotos(&m_home);
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void photoForTheCover_data()
    {
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<bool>("withLayout");
        QTest::newRow("added, no frame") << false << false;
        QTest::newRow("added, cover layout") << false << true;
        QTest::newRow("dropped beside, no frame") << true << false;
        QTest::newRow("dropped beside, cover layout") << true << true;
    }

    void photoForTheCover()
    {
        QFETCH(bool, dragged);
        QFETCH(bool, withLayout);
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::showCoverFromStoryboard());
        QVERIFY(coverPicturesFrames().isEmpty());
        if (withLayout) {
            QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Einband Titel")));
            QTRY_COMPARE(coverPicturesFrames().size(), 1);
            QVERIFY(!coverPicturesFrames().first()->image());
        }
        QTRY_VERIFY(ETLeftSideController::instance()->panelView()->isVisible());
        QTRY_COMPARE(ETLeftSideController::instance()->panelView()->model()->rowCount(), 3);

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        if (dragged) {
            // The back of the cover, which the front's frame does not cover.
            ETPhotoFunPage* back = coverPicturesEditor()->visiblePages().first();
            QVERIFY(AppTest::dropPictureOnMiddle(ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(), back,
                                                 m_home + QStringLiteral("/urlaub1.jpg")));
        } else {
            QVERIFY(coverPicturesAddPhoto(QStringLiteral("urlaub1.jpg")));
        }
        if (withLayout) {
            QTRY_VERIFY(coverPicturesFrames().first()->image());
            QCOMPARE(coverPicturesFrames().size(), 1);
            QCOMPARE(coverPicturesFrames().first()->image()->fileInfo().fileName(), QStringLiteral("urlaub1.jpg"));
            QCOMPARE(scripted.count(), 0);
        } else {
            QTRY_COMPARE(scripted.count(), 1);
            QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("Einband")), qPrintable(scripted.lastRequest().text));
            QVERIFY(coverPicturesFrames().isEmpty());
        }
        QVERIFY(coverPicturesEditor()->visiblePages().first()->isCover());
        AppTest::windowShot(QStringLiteral("cover-photo-%1-%2").arg(dragged ? "drop" : "added", withLayout ? "layout" : "none"));
    }

    void clipartForTheCover_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("background");
        QTest::newRow("front") << int(FRONTCOVER) << false;
        QTest::newRow("back") << int(BACKCOVER) << false;
        QTest::newRow("front with a background") << int(FRONTCOVER) << true;
    }

    // A clipart dragged from the "Clipart" tab onto the middle of the front
    // or the back of the cover, which takes no clipart: the user is told why
    // nothing was placed, and no clipart lies on the cover.
    void clipartForTheCover()
    {
        QFETCH(int, side);
        QFETCH(bool, background);
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::showCoverFromStoryboard());
        ETPhotoFunPage* page = nullptr;
        for (ETPhotoFunPage* shown : coverPicturesEditor()->visiblePages()) {
            if (shown->isOfType(uint(side)))
                page = shown;
        }
        QVERIFY(page);
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(AppTest::dropTarget(view, page));
        const QPoint middle = view->mapFromScene(AppTest::dropTarget(view, page)->sceneBoundingRect().center());
        if (background) {
            // The first background the "Hintergrund" tab offers for the cover.
            QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
            auto* backgrounds = tab ? tab->findChild<ETTemplateListView*>() : nullptr;
            QVERIFY(backgrounds);
            QTRY_VERIFY(backgrounds->model()->rowCount() > 0);
            std::unique_ptr<QMimeData> dragged(backgrounds->model()->mimeData({backgrounds->model()->index(0, 0)}));
            QVERIFY(dragged);
            const int steps = ETUndoManager::instance()->undoStack()->count();
            ZelkTest::dropOnto(view->viewport(), middle, dragged.get());
            QTRY_VERIFY(ETUndoManager::instance()->undoStack()->count() > steps);
        }
        QWidget* tab = AppTest::designTab(QStringLiteral("Clipart"));
        auto* cliparts = tab ? tab->findChild<QListView*>() : nullptr;
        QVERIFY(cliparts);
        QTRY_VERIFY(cliparts->model()->rowCount() > 0);
        std::unique_ptr<QMimeData> clipart(cliparts->model()->mimeData({cliparts->model()->index(0, 0)}));
        QVERIFY(clipart);

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ZelkTest::dropOnto(view->viewport(), middle, clipart.get());
        QTRY_COMPARE(scripted.count(), 1);
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("Einband"))
                     && scripted.lastRequest().text.contains(QStringLiteral("Cliparts")),
                 qPrintable(scripted.lastRequest().text));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        for (ETPhotoFunPage* shown : coverPicturesEditor()->visiblePages())
            QVERIFY(shown->areas().filterByType(CLIPARTAREA).isEmpty());
        AppTest::windowShot(QStringLiteral("cover-clipart-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
};

ZELK_TEST_MAIN(TestEditorCoverPictures)
#include "tst_editorcoverpictures.moc"
