// The picture panel's folder tree beside the editor, as a user meets it
// while folders change on disk (a camera's folder copied in, a program
// writing beside the pictures): the rows the user looks at stay where they
// are; the view moves only when the user scrolls it.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "../config/PreferenceTestSupport.h"
#include "ETConfigGeneral.h"
#include "ETDirModel.h"
#include "ETDirView.h"
#include "ETLeftSideController.h"

#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTreeView>
#include <QWheelEvent>

#include <memory>

namespace {

ETDirView* folderTreeView()
{
    return ETLeftSideController::instance()->dirView();
}

// The folder's row as the tree shows it; invalid when not read yet.
QModelIndex folderTreeRow(const QString& path)
{
    return folderTreeView()->model()->index(path);
}

// One notch of the mouse wheel over the tree, down (negative) or up.
void folderTreeWheel(QTreeView* tree, int notches)
{
    const QPointF at = tree->viewport()->rect().center();
    QWheelEvent wheel(at, tree->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(tree->viewport(), &wheel);
}

} // namespace

class TestPictureFolderTree : public QObject
{
    Q_OBJECT

    QString m_walk;
    QString m_home;
    int m_next = 9;

    // A new folder at the top of the parent folder: a row inserted above
    // the parent's others. Waits until the tree shows it.
    bool makeFolderAtTopOf(const QString& parent)
    {
        const QString folder = parent + QStringLiteral("/0-neu-%1").arg(m_next--);
        return QDir().mkpath(folder) && QTest::qWaitFor([&folder] { return folderTreeRow(folder).isValid(); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        // The pictures home among folders of its own kind.
        m_walk = ZelkTest::makeTempDir(QStringLiteral("urlaub"));
        QVERIFY(!m_walk.isEmpty());
        for (const char* name : {"home", "labor", "pics", "run", "shots"})
            QVERIFY(QDir(m_walk).mkpath(QString::fromLatin1(name)));
        // Enough of them that the tree can show them at its top.
        for (int day = 1; day <= 20; ++day)
            QVERIFY(QDir(m_walk).mkpath(QStringLiteral("tag-%1").arg(day, 2, 10, QLatin1Char('0'))));
        m_home = m_walk + QStringLiteral("/home");
        ETConfigGeneral::instance()->setPicturesHome(m_home);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startBookAtFirstSpread());
        QTRY_VERIFY(folderTreeView()->isVisible());
        QTreeView* tree = folderTreeView()->tree();
        QTRY_VERIFY(folderTreeRow(m_walk + QStringLiteral("/tag-20")).isValid());
        // The pictures home set at start shows.
        QTRY_VERIFY(tree->viewport()->rect().contains(QPoint(1, tree->visualRect(folderTreeRow(m_home)).center().y())));
    }

    // A folder set from outside is shown; the user then turns the wheel to
    // look at its neighbours. Folders appearing above the rows shown leave
    // the view where it is: neither the folder set before is scrolled to
    // again, nor do the rows slide.
    void foldersAppearingLeaveTheViewInPlace()
    {
        ETDirView* folders = folderTreeView();
        QTreeView* tree = folders->tree();
        const QString labor = m_walk + QStringLiteral("/labor");
        folders->setCurrentDirectory(labor);
        QCOMPARE(folders->currentDirectory(), labor);
        tree->scrollTo(folderTreeRow(m_walk), QAbstractItemView::PositionAtTop);
        folderTreeWheel(tree, -1);
        const int middle = tree->viewport()->width() / 2;
        const QModelIndex top = tree->indexAt(QPoint(middle, 0));
        QVERIFY(top.isValid());
        const QString topFolder = folders->model()->filePath(top);
        QVERIFY2(topFolder.startsWith(m_walk + QLatin1Char('/')), qPrintable(topFolder));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(makeFolderAtTopOf(m_walk));
            QTest::qWait(200);
            QCOMPARE(folders->model()->filePath(tree->indexAt(QPoint(middle, 0))), topFolder);
        }
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("folder-tree-after-changes"));
    }

    // Pictures on a share that sends no change notices: a folder copied in
    // and one removed there show only after "Aktualisieren" of the tree's
    // context menu, which reads again every folder read before, and leaves
    // the folder chosen and the rows the user looks at where they were.
    void refreshShowsFoldersChangedUnnoticed()
    {
        ETDirView* folders = folderTreeView();
        QTreeView* tree = folders->tree();
        ETDirModel* model = folders->model();
        const QString scans = m_walk + QStringLiteral("/scans");
        QVERIFY(QDir(scans).mkpath(QStringLiteral("film-1")));
        QVERIFY(QDir(scans).mkpath(QStringLiteral("film-2")));
        QTRY_VERIFY(folderTreeRow(scans).isValid());
        model->setOption(QFileSystemModel::DontWatchForChanges);
        folders->setCurrentDirectory(scans);
        const auto shown = [model, &scans] {
            QStringList names;
            const QModelIndex parent = model->index(scans);
            for (int row = 0; row < model->rowCount(parent); ++row)
                names << model->index(row, 0, parent).data().toString();
            names.sort();
            return names;
        };
        QTRY_COMPARE(shown(), QStringList({QStringLiteral("film-1"), QStringLiteral("film-2")}));
        QVERIFY(QDir(scans).mkdir(QStringLiteral("film-3")));
        QVERIFY(QDir(scans).rmdir(QStringLiteral("film-1")));
        QTest::qWait(300);
        QCOMPARE(shown(), QStringList({QStringLiteral("film-1"), QStringLiteral("film-2")}));

        const int middle = tree->viewport()->width() / 2;
        const QString topFolder = model->filePath(tree->indexAt(QPoint(middle, 0)));
        std::unique_ptr<QMenu> menu(folders->contextMenu());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Aktualisieren"));
        menu->actions().first()->trigger();

        // Every folder read before is read again, the deep temporary
        // folder's and the root's among them: on a loaded machine that
        // takes longer than the usual wait.
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringList({QStringLiteral("film-2"), QStringLiteral("film-3")}), 30000);
        QCOMPARE(folders->currentDirectory(), scans);
        QCOMPARE(model->filePath(tree->indexAt(QPoint(middle, 0))), topFolder);
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("folder-tree-after-refresh"));
        model->setOption(QFileSystemModel::DontWatchForChanges, false);
    }
};

ZELK_TEST_MAIN(TestPictureFolderTree)
#include "tst_picturefoldertree.moc"
