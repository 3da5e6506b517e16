// The pictures panel is built with the first window but stays hidden on the
// start page: its folder tree reads no folder until the panel is first
// shown. Until then the folder set at start still loads its pictures and is
// the current folder; entered from the start page's book button, the panel
// shows the tree with that folder selected and its pictures, and a click on
// another folder in the tree shows that folder's pictures.
#include "AppTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETConfigGeneral.h"
#include "ETDirModel.h"
#include "ETDirView.h"
#include "ETDockWidgetManager.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"

#include <QDir>
#include <QFileSystemModel>
#include <QImage>
#include <QMainWindow>
#include <QTreeView>

namespace {

// The file names of the pictures the list shows, sorted.
QStringList panelPictureNames(ETImageListModel* model)
{
    QStringList names;
    for (ETImage* image : model->images())
        names << image->fileInfo().fileName();
    names.sort();
    return names;
}

} // namespace

class TestPicturesPanelOnDemand : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_home;
    QString m_other;

private slots:
    void initTestCase()
    {
        QVERIFY(!AppTest::setUpDemoResources().isEmpty());
        // The pictures home holds the holiday photos and a folder of one more.
        m_home = AppTest::writeHolidayPhotos();
        QVERIFY(!m_home.isEmpty());
        m_other = m_home + QStringLiteral("/ausflug");
        QVERIFY(QDir(m_home).mkpath(QStringLiteral("ausflug")));
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QVERIFY(photo.save(m_other + QStringLiteral("/wald.jpg")));
        ETConfigGeneral::instance()->setPicturesHome(m_home);
        QStringList errors;
        m_window = AppTest::startMainWindow(&errors);
        QVERIFY2(m_window, qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void treeReadsNoFolderBeforeThePanelShows()
    {
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
        ETLeftSideController* pictures = ETLeftSideController::instance();
        ETDirView* tree = pictures->dirView();
        QVERIFY(tree);
        QVERIFY(!tree->isVisible());
        // No folder model: nothing reads the file system behind the start page.
        QVERIFY(m_window->findChildren<QFileSystemModel*>().isEmpty());
        // The folder set at start is the current one and its pictures load.
        QCOMPARE(pictures->currentDirectory(), m_home);
        QTRY_COMPARE(pictures->directoryModel()->rowCount(), 3);
        QVERIFY(m_window->findChildren<QFileSystemModel*>().isEmpty());
    }

    void panelShowsTheFolderTreeWhenTheEditorOpens()
    {
        ETPushButton* book = AppTest::startButton(QStringLiteral("BKQ6: normal"));
        QVERIFY(book && book->isVisible());
        QTest::mouseClick(book, Qt::LeftButton);
        QTRY_COMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QVERIFY(ETDockWidgetManager::instance()->isDockWidgetVisible(File_Selection));

        ETLeftSideController* pictures = ETLeftSideController::instance();
        ETDirView* folders = pictures->dirView();
        QTRY_VERIFY(folders->isVisible());
        QTreeView* tree = folders->tree();
        QVERIFY(tree->model());
        QCOMPARE(m_window->findChildren<QFileSystemModel*>().size(), 1);
        // The folder set at start is selected, shown and still current.
        const QModelIndex home = folders->model()->index(m_home);
        QVERIFY(home.isValid());
        QCOMPARE(tree->currentIndex(), home);
        QVERIFY(tree->selectionModel()->isSelected(home));
        QVERIFY(tree->isExpanded(home.parent()));
        QCOMPARE(pictures->currentDirectory(), m_home);
        QCOMPARE(pictures->shownModel(), pictures->directoryModel());
        QCOMPARE(panelPictureNames(pictures->shownModel()),
                 QStringList({QStringLiteral("urlaub0.jpg"), QStringLiteral("urlaub1.jpg"),
                              QStringLiteral("urlaub2.jpg")}));

        // Its sub-folder is read in the background; a click on it shows its
        // picture.
        QModelIndex other;
        QTRY_VERIFY((other = folders->model()->index(m_other)).isValid() && folders->model()->rowCount(home) == 1);
        QVERIFY(tree->isExpanded(home));
        tree->scrollTo(other);
        QTRY_VERIFY(tree->visualRect(other).isValid());
        QVERIFY(ZelkTest::clickItem(tree, other));
        QCOMPARE(pictures->currentDirectory(), m_other);
        QTRY_COMPARE(panelPictureNames(pictures->shownModel()), QStringList({QStringLiteral("wald.jpg")}));
        QCOMPARE(pictures->panelView()->model(), pictures->directoryModel());
        ZelkTest::shot(m_window, QStringLiteral("pictures-panel"));
    }

    // By keyboard: the arrow keys move to a folder, Return shows its
    // pictures as a click does.
    void returnOnAFolderShowsItsPictures()
    {
        ETLeftSideController* pictures = ETLeftSideController::instance();
        ETDirView* folders = pictures->dirView();
        QTreeView* tree = folders->tree();
        QVERIFY(tree->isVisible());
        const QModelIndex home = folders->model()->index(m_home);
        const QModelIndex other = folders->model()->index(m_other);
        QCOMPARE(pictures->currentDirectory(), m_other);
        tree->setFocus();
        QCOMPARE(tree->currentIndex(), other);
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->currentIndex(), home);
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(pictures->currentDirectory(), m_home);
        QTRY_COMPARE(panelPictureNames(pictures->shownModel()),
                     QStringList({QStringLiteral("urlaub0.jpg"), QStringLiteral("urlaub1.jpg"),
                                  QStringLiteral("urlaub2.jpg")}));
        QTest::keyClick(tree, Qt::Key_Down);
        QTest::keyClick(tree, Qt::Key_Enter);
        QCOMPARE(pictures->currentDirectory(), m_other);
        QTRY_COMPARE(panelPictureNames(pictures->shownModel()), QStringList({QStringLiteral("wald.jpg")}));
    }
};

ZELK_TEST_MAIN(TestPicturesPanelOnDemand)
#include "tst_picturespanelondemand.moc"
