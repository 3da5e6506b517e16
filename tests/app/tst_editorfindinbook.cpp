// "Verwendung des Bildes im Fotobuch finden" in the picture list's context
// menu, as a user meets it in the main window: a photo dropped on the
// book's first and third inner spreads is chosen in the list of the
// pictures home while the cover is shown; the entry shows the first spread
// that uses it with its frame chosen, the same entry once more the next
// one, and once more the first again. A photo the book does not use is
// not offered the entry. The list's ticks of the photos the book uses
// follow the book: after it was saved and opened again from elsewhere, and
// after it lost the pages that held a photo (and got them back by undo).
#include "AppTestSupport.h"
#include "CatalogueOrderSupport.h"
#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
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
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunPage.h"
#include "ETRoot.h"

#include <QAction>
#include <QComboBox>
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

// The file names of the photos the picture list ticks as used in the book,
// sorted.
QStringList findInBookTicked()
{
    QStringList ticked;
    ETImageListView* list = ETLeftSideController::instance()->panelView();
    auto* model = list ? qobject_cast<ETImageListModel*>(list->model()) : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        ETImage* image = model->imageAt(model->index(row, 0));
        if (image && model->isImageMarked(image))
            ticked << image->fileInfo().fileName();
    }
    ticked.sort();
    return ticked;
}

// The photo of the pictures home dropped from the file manager on the left
// page of the spread at the row, which the canvas shows then.
bool findInBookDropOnSpread(int row, const QString& file)
{
    ETPhotoFunController* editor = findInBookEditor();
    editor->gotoDoublePage(row);
    if (!QTest::qWaitFor([&] { return editor->doublePageSelectionModel()->currentIndex().row() == row; })
        || editor->visiblePages().size() != 2)
        return false;
    return AppTest::dropPictureOnMiddle(findInBookView(), editor->visiblePages().at(0), file);
}

// "Seiten:" of the product properties set to the entry with the arrow keys.
bool findInBookChoosePages(const QString& entry)
{
    return CatalogueOrder::chooseByKeys(ETRoot::mainWindow()->findChild<QComboBox*>(QStringLiteral("pages")), entry);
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

    // A book using one photo, saved, left, moved with its pictures folder
    // (as a later run finds it: the copies the save made are not the
    // pictures this run showed) and opened with "Datei > Öffnen": the list
    // of the pictures home ticks that photo, and no other.
    void reopenedBookTicksItsPhotos()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(findInBookDropOnSpread(1, m_home + QStringLiteral("/urlaub1.jpg")));
        QTRY_VERIFY(ETLeftSideController::instance()->panelView()->isVisible());
        QTRY_COMPARE(findInBookTicked(), QStringList({QStringLiteral("urlaub1.jpg")}));

        const QString saved = ZelkTest::makeTempDir(QStringLiteral("books"));
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(saved + QStringLiteral("/urlaub.qpt"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY(QFileInfo(saved + QStringLiteral("/urlaub.qpt")).isFile());
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
        }
        QTRY_VERIFY(findInBookTicked().isEmpty());
        const QString moved = saved + QStringLiteral("-moved");
        QVERIFY(QDir().rename(saved, moved));
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(moved + QStringLiteral("/urlaub.qpt"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QTRY_COMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(findInBookEditor()->photoFunModel()->fileInfo().absoluteFilePath(),
                 QFileInfo(moved + QStringLiteral("/urlaub.qpt")).absoluteFilePath());
        QTRY_VERIFY(ETLeftSideController::instance()->panelView()->isVisible());
        QTRY_COMPARE(ETLeftSideController::instance()->panelView()->model()->rowCount(), 3);
        QTRY_COMPARE(findInBookTicked(), QStringList({QStringLiteral("urlaub1.jpg")}));
        AppTest::windowShot(QStringLiteral("find-in-book-reopened"));
    }

    // A book of 40 pages with a photo on its first inner spread and another
    // on a spread beyond page 24: cut to 24 pages ("Ja" to the question for
    // pages with content), the list ticks only the first photo; undone, both
    // again; redone, only the first.
    void fewerPagesUntickTheirPhotos()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(findInBookChoosePages(QStringLiteral("40 Seiten")));
        QCOMPARE(findInBookEditor()->photoFunModel()->numberOfPages(false, false), 40);
        QVERIFY(findInBookDropOnSpread(1, m_home + QStringLiteral("/urlaub0.jpg")));
        const int late = findInBookEditor()->doublePageListModel()->rowCount() - 2;
        QVERIFY(findInBookDropOnSpread(late, m_home + QStringLiteral("/urlaub2.jpg")));
        QTRY_VERIFY(ETLeftSideController::instance()->panelView()->isVisible());
        QTRY_COMPARE(findInBookTicked(), QStringList({QStringLiteral("urlaub0.jpg"), QStringLiteral("urlaub2.jpg")}));

        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QVERIFY(findInBookChoosePages(QStringLiteral("24 Seiten")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(findInBookEditor()->photoFunModel()->numberOfPages(false, false), 24);
        QTRY_COMPARE(findInBookTicked(), QStringList({QStringLiteral("urlaub0.jpg")}));
        AppTest::windowShot(QStringLiteral("find-in-book-fewer-pages"));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(findInBookEditor()->photoFunModel()->numberOfPages(false, false), 40);
        QTRY_COMPARE(findInBookTicked(), QStringList({QStringLiteral("urlaub0.jpg"), QStringLiteral("urlaub2.jpg")}));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(findInBookEditor()->photoFunModel()->numberOfPages(false, false), 24);
        QTRY_COMPARE(findInBookTicked(), QStringList({QStringLiteral("urlaub0.jpg")}));
    }
};

ZELK_TEST_MAIN(TestEditorFindInBook)
#include "tst_editorfindinbook.moc"
