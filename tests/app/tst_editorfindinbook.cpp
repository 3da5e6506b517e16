// "Verwendung des Bildes im Fotobuch finden" in the picture list's context
// menu, as a user meets it in the main window: a photo dropped on the
// book's first and third inner spreads is chosen in the list of the
// pictures home while the cover is shown; the entry shows the first spread
// that uses it with its frame chosen, the same entry once more the next
// one, and once more the first again. A photo the book does not use is
// not offered the entry.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETRoot.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include <memory>

namespace {

ETPhotoFunController* findInBookEditor()
{
    return ETPhotoFunController::instance();
}

ETGraphicsPagesView* findInBookView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

// The photo of that file name in the picture list, clicked.
bool findInBookChoosePicture(const QString& name)
{
    ETImageListView* list = ETLeftSideController::instance()->panelView();
    auto* model = list ? qobject_cast<ETImageListModel*>(list->model()) : nullptr;
    if (!model)
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        ETImage* image = model->imageAt(index);
        if (!image || image->fileInfo().fileName() != name)
            continue;
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        return list->currentIndex() == index;
    }
    return false;
}

// The photo of that file name clicked in the picture list, then the list's
// context menu as it would open now: its entry "Verwendung des Bildes im
// Fotobuch finden" chosen. False when the photo is missing or the menu does
// not offer the entry.
bool findInBookChooseEntry(const QString& name)
{
    if (!findInBookChoosePicture(name))
        return false;
    ETImageListView* list = ETLeftSideController::instance()->panelView();
    std::unique_ptr<QMenu> menu(list->createContextMenu(ETImageListView::currentMenuFacts()));
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->text() == QStringLiteral("Verwendung des Bildes im Fotobuch finden") && action->isVisible()) {
            action->trigger();
            return true;
        }
    }
    return false;
}

} // namespace

class TestEditorFindInBook : public QObject
{
    Q_OBJECT

    QString m_home;

private slots:
    void initTestCase()
    {
        const QString started = AppTest::startWithHolidayPhotos(&m_home);
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void theEntryShowsEachSpreadUsingThePhotoInTurn()
    {
        QVERIFY(AppTest::startBookAtFirstSpread());
        ETPhotoFunController* editor = findInBookEditor();
        const QString photo = m_home + QStringLiteral("/urlaub0.jpg");
        // Dropped from the file manager on the first and the third inner spread.
        const int firstRow = editor->doublePageSelectionModel()->currentIndex().row();
        const int thirdRow = firstRow + 2;
        ETPhotoFunPage* firstPage = editor->currentDoublePage().pages().at(0);
        QVERIFY(AppTest::dropPictureOnMiddle(findInBookView(), firstPage, photo));
        editor->gotoDoublePage(thirdRow);
        QTRY_COMPARE(editor->doublePageSelectionModel()->currentIndex().row(), thirdRow);
        ETPhotoFunPage* thirdPage = editor->currentDoublePage().pages().at(1);
        QVERIFY(AppTest::dropPictureOnMiddle(findInBookView(), thirdPage, photo));
        const ETPhotoFunArea* firstFrame = firstPage->areas().filterByType(IMAGEAREA).value(0);
        QVERIFY(firstFrame);
        editor->gotoDoublePage(0);
        QTRY_COMPARE(editor->doublePageSelectionModel()->currentIndex().row(), 0);

        QTRY_VERIFY(ETLeftSideController::instance()->panelView()->isVisible());
        QTRY_COMPARE(ETLeftSideController::instance()->panelView()->model()->rowCount(), 3);
        QVERIFY(findInBookChooseEntry(QStringLiteral("urlaub0.jpg")));
        QTRY_COMPARE(editor->doublePageSelectionModel()->currentIndex().row(), firstRow);
        QCOMPARE(editor->selectedAreas().size(), 1);
        QCOMPARE(editor->selectedAreas().constFirst(), firstFrame);
        AppTest::windowShot(QStringLiteral("find-in-book-first"));

        // Once more: the next spread using it; then the first one again.
        QVERIFY(findInBookChooseEntry(QStringLiteral("urlaub0.jpg")));
        QTRY_COMPARE(editor->doublePageSelectionModel()->currentIndex().row(), thirdRow);
        QCOMPARE(editor->selectedAreas().size(), 1);
        QVERIFY(thirdPage->areasOnPage(6).contains(editor->selectedAreas().constFirst()));
        QCOMPARE(editor->selectedAreas().constFirst()->image()->fileInfo().fileName(), QStringLiteral("urlaub0.jpg"));
        AppTest::windowShot(QStringLiteral("find-in-book-third"));
        QVERIFY(findInBookChooseEntry(QStringLiteral("urlaub0.jpg")));
        QTRY_COMPARE(editor->doublePageSelectionModel()->currentIndex().row(), firstRow);
        QCOMPARE(editor->selectedAreas().value(0), firstFrame);

        // A photo the book does not use is not offered the entry.
        QVERIFY(findInBookChoosePicture(QStringLiteral("urlaub1.jpg")));
        QVERIFY(!findInBookChooseEntry(QStringLiteral("urlaub1.jpg")));
    }
};

ZELK_TEST_MAIN(TestEditorFindInBook)
#include "tst_editorfindinbook.moc"
