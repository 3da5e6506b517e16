/*
 * Tests the folder tree from its model up to a whole browser window: icons, the current folder,
 * clicks, refreshing and the look beside two picture lists. initTestCase() runs first and makes
 * the small folder tree under m_root that most tests read. Signal spies on loadDirectory count how
 * often the view asks for a folder's pictures and with which path. QFileSystemModel reads folders
 * in the background, so checks that depend on such a read retry until it arrives.
 */
#include "PictureFiles.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETDirModel.h"
#include "ETDirView.h"
#include "ETImage.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageClusterOwner.h"
#include "ETImageListModel.h"
#include "ETImageListModelClustered.h"
#include "ETImageLoader.h"
#include "ETLazyIconEngine.h"
#include "ETItemRegistry.h"
#include "ETPlatformIndependent.h"

#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

// Answers every request with null or an empty list. That is enough for browserLooksRight(), which
// hands its pictures to the clustered model directly.
class NoOwner : public ETImageClusterOwner
{
public:
    QWidget* clusterParentWidget() override { return nullptr; }
    ETImageList clusterSourceImages() override { return {}; }
    Clusters compileClusters() override { return {}; }
    ETClusterList* createClusterList(const QVariantMap&, const QList<QList<ClusterItem>>&) override { return nullptr; }
};

} // namespace

class TestDirView : public QObject
{
    Q_OBJECT

private:
    // Path of the temporary tree with alpha/inner and beta. Tests that change or fill folders make
    // their own, so this one stays the same for all.
    QString m_root;

private slots:
    void initTestCase()
    {
        // When a check fails here, Qt Test skips the remaining tests. Resources are taken from the
        // source folder, with the writeable resource folder switched off.
        ETImageLoader::installServices();
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        m_root = ZelkTest::makeTempDir(QStringLiteral("tree"));
        QVERIFY(QDir(m_root).mkpath(QStringLiteral("alpha/inner")));
        QVERIFY(QDir(m_root).mkpath(QStringLiteral("beta")));
    }

    void foldersAndDrivesShowTheirIcons()
    {
        ETDirModel model;
        const QModelIndex alpha = model.index(m_root + QStringLiteral("/alpha"));
        const QModelIndex beta = model.index(m_root + QStringLiteral("/beta"));
        QVERIFY(alpha.isValid() && beta.isValid());
        // Equal cache keys mean that two icons are copies of one, which is how sharing between
        // alpha and beta is shown.
        const QIcon folder = model.data(alpha, Qt::DecorationRole).value<QIcon>();
        QVERIFY(!folder.isNull());
        // One icon serves every folder; only the first column has one.
        QCOMPARE(model.data(beta, Qt::DecorationRole).value<QIcon>().cacheKey(), folder.cacheKey());
        QVERIFY(model.data(alpha.siblingAtColumn(1), Qt::DecorationRole).isNull());
        const QIcon drive = model.data(model.index(QStringLiteral("/")), Qt::DecorationRole).value<QIcon>();
        QVERIFY(!drive.isNull());
        // The type column names the kind without a content lookup.
        QTRY_COMPARE(model.type(alpha), QStringLiteral("Folder"));
    }

    void folderIconIsMadeOnlyWhenDrawn()
    {
        // Measuring rows (as a hidden tree does) must not look the icon up;
        // drawing it does, once, and shows the real icon.
        int made = 0;
        // The counter is captured by reference and declared before the icon, so it outlives every
        // call of the function.
        const QIcon lazy = ETLazyIconEngine::icon([&made] {
            ++made;
            QPixmap red(16, 16);
            red.fill(Qt::red);
            return QIcon(red);
        });
        QStandardItemModel model;
        // Both rows hold copies of one QIcon, and copies share their engine. Drawing two rows may
        // therefore run the function only once.
        model.appendRow(new QStandardItem(lazy, QStringLiteral("alpha")));
        model.appendRow(new QStandardItem(lazy, QStringLiteral("beta")));
        QTreeView view;
        view.setUniformRowHeights(true);
        view.setIconSize(QSize(16, 16));
        view.setModel(&model);
        // Asking for the row height, the icon size and whether the icon is null must all be
        // answered without making the real icon.
        QVERIFY(view.sizeHintForRow(0) > 0);
        QCOMPARE(lazy.actualSize(QSize(16, 16)), QSize(16, 16));
        QVERIFY(!lazy.isNull());
        QCOMPARE(made, 0);
        view.resize(200, 100);
        // Grabbing paints the viewport even though the view was never shown, and painting is what
        // asks for the pixmap.
        const QImage shot = view.viewport()->grab().toImage();
        QCOMPARE(made, 1);
        // The style decides how far the icon is indented, so the middle line of the row is
        // searched for 30 pixels. The row's rectangle and the grabbed picture both use viewport
        // coordinates.
        const QRect iconRect = view.visualRect(model.index(0, 0));
        bool red = false;
        for (int x = iconRect.left(); x < iconRect.left() + 30 && !red; ++x)
            red = shot.pixelColor(x, iconRect.center().y()) == QColor(Qt::red);
        QVERIFY(red);
        // Later requests use the icon made.
        QVERIFY(!lazy.pixmap(16, 16).isNull());
        QCOMPARE(made, 1);
    }

    void settingTheCurrentFolder()
    {
        ETDirView view;
        // The tree lists folders only, without files and the dot entries.
        QVERIFY(view.model()->filter().testFlag(QDir::AllDirs));
        QVERIFY(view.model()->filter().testFlag(QDir::NoDotAndDotDot));
        QVERIFY(!view.model()->filter().testFlag(QDir::Files));
        QVERIFY(view.tree()->isHeaderHidden());
        QVERIFY(view.tree()->isColumnHidden(1) && view.tree()->isColumnHidden(3));
        QSignalSpy loads(&view, &ETDirView::loadDirectory);
        const QString inner = m_root + QStringLiteral("/alpha/inner");
        // One call must emit once with the path and open the folder together with its parents.
        view.setCurrentDirectory(inner);
        QCOMPARE(loads.count(), 1);
        QCOMPARE(loads.at(0).at(0).toString(), inner);
        QCOMPARE(view.currentDirectory(), inner);
        QVERIFY(view.tree()->isExpanded(view.model()->index(inner)));
        QVERIFY(view.tree()->isExpanded(view.model()->index(m_root + QStringLiteral("/alpha"))));
        QVERIFY(view.tree()->isExpanded(view.model()->index(m_root)));

        // Setting the folder that is already current emits nothing, so the count stays at 1.
        view.setCurrentDirectory(inner);
        QCOMPARE(loads.count(), 1);

        const QString beta = m_root + QStringLiteral("/beta");
        view.setCurrentDirectory(beta);
        QCOMPARE(loads.count(), 2);
        QCOMPARE(loads.at(1).at(0).toString(), beta);
        QCOMPARE(view.currentDirectory(), beta);
        // A count of 1 shows that the earlier selection was replaced and not added to.
        QCOMPARE(view.tree()->selectionModel()->selectedIndexes().size(), 1);

        // A folder that does not exist still emits, but with an empty path, so that a listener
        // hears of the change.
        view.setCurrentDirectory(m_root + QStringLiteral("/missing/folder"));
        QCOMPARE(loads.count(), 3);
        QCOMPARE(loads.at(2).at(0).toString(), QString());
    }

    void clickingEmitsEveryTime()
    {
        ETDirView view;
        view.resize(400, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QString alpha = m_root + QStringLiteral("/alpha");
        // Set before the spy exists, so that only the clicks are counted.
        view.setCurrentDirectory(alpha);
        QSignalSpy loads(&view, &ETDirView::loadDirectory);
        const QModelIndex index = view.model()->index(alpha);
        view.tree()->scrollTo(index);
        // The view lays out its rows late, so the click position is taken only once the row has a
        // valid rectangle.
        QTRY_VERIFY(view.tree()->visualRect(index).isValid());
        const QPoint centre = view.tree()->visualRect(index).center();
        // The folder clicked is already the current one. Unlike setCurrentDirectory(), a click
        // emits even then, so two clicks give two signals.
        QTest::mouseClick(view.tree()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseClick(view.tree()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(loads.count(), 2);
        QCOMPARE(loads.at(0).at(0).toString(), alpha);
        QCOMPARE(loads.at(1).at(0).toString(), alpha);
    }

    void refreshFromTheContextMenu()
    {
        ETDirView view;
        QMenu* menu = view.contextMenu();
        QCOMPARE(menu->actions().size(), 1);
        QAction* action = menu->actions().first();
        QCOMPARE(action->text(), QStringLiteral("Aktualisieren"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F5));
        // The signal shows that refreshing really moves the model's root path; the check after it,
        // that the path ends at "/" again. More than one change is allowed on the way.
        QSignalSpy rootChanged(view.model(), &QFileSystemModel::rootPathChanged);
        action->trigger();
        QVERIFY(rootChanged.count() >= 1);
        QCOMPARE(view.model()->rootPath(), QStringLiteral("/"));
        // The tree still knows its folders after reading them again.
        QVERIFY(view.model()->index(m_root + QStringLiteral("/beta")).isValid());
        // The caller owns the menu that contextMenu() returns.
        delete menu;
    }

    // Folders on a share that sends no change notices: only "Aktualisieren"
    // shows what changed there, in every folder read so far, not just "/".
    void refreshReadsEveryFolderAgain()
    {
        const QString share = ZelkTest::makeTempDir(QStringLiteral("share"));
        QVERIFY(QDir(share).mkpath(QStringLiteral("trip/day1")));
        QVERIFY(QDir(share).mkpath(QStringLiteral("trip/gone")));
        const QString trip = share + QStringLiteral("/trip");
        ETDirView view;
        // Switched off before the folder is read, so that no watcher can report the later changes
        // and make the test pass without a refresh.
        view.model()->setOption(QFileSystemModel::DontWatchForChanges);
        view.setCurrentDirectory(trip + QStringLiteral("/day1"));
        // Looks the parent up anew on each call, because reading again can make an older index
        // invalid. The names are sorted, so the order of the rows does not matter.
        const auto childNames = [&view, &trip] {
            QStringList names;
            const QModelIndex parent = view.model()->index(trip);
            for (int row = 0; row < view.model()->rowCount(parent); ++row)
                names << view.model()->index(row, 0, parent).data().toString();
            names.sort();
            return names;
        };
        // Waits until the old content has arrived. Without this, the first read could happen after
        // the changes and show day2 without any refresh.
        QTRY_COMPARE(childNames(), QStringList({QStringLiteral("day1"), QStringLiteral("gone")}));

        // One folder is added and one removed, so the refresh must both find new entries and drop
        // old ones.
        QVERIFY(QDir(trip).mkdir(QStringLiteral("day2")));
        QVERIFY(QDir(trip).rmdir(QStringLiteral("gone")));
        QSignalSpy loads(&view, &ETDirView::loadDirectory);
        QMenu* menu = view.contextMenu();
        menu->actions().first()->trigger();
        delete menu;

        QTRY_COMPARE(childNames(), QStringList({QStringLiteral("day1"), QStringLiteral("day2")}));
        // Reading again changes neither the folder shown nor its pictures.
        QCOMPARE(view.currentDirectory(), trip + QStringLiteral("/day1"));
        QCOMPARE(loads.count(), 0);
    }

    void lazyChildCountFollowsThePreference()
    {
        ETDirView view;
        // Both values are set, so the test does not depend on the default.
        view.setLazyChildCount(true);
        QVERIFY(view.model()->lazyChildCount());
        view.setLazyChildCount(false);
        QVERIFY(!view.model()->lazyChildCount());
    }

    // The image browser as a user sees it: the folder tree beside a picture
    // list (one marked, one broken, one highlighted picture) and the
    // assistant's clustered list. With ZELK_SCREENSHOTS set, the picture is
    // written there as "dirview".
    void browserLooksRight()
    {
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("shown"));
        ETImageList pictures;
        // Six pictures taken on two days, three on each, matching the two groups given to the
        // clustered list below.
        const QList<QColor> colours{QColor(200, 60, 60), QColor(60, 160, 60), QColor(60, 60, 200),
                                    QColor(220, 180, 40), QColor(120, 60, 160), QColor(40, 160, 180)};
        const QList<QByteArray> dates{"2008:07:05 14:05:00", "2008:07:05 15:10:00", "2008:07:05 16:40:00",
                                      "2008:07:12 10:00:00", "2008:07:12 10:20:00", "2008:07:12 11:00:00"};
        // Even positions give landscape and odd ones portrait pictures, so the lists show both
        // shapes. Each file is written before the registry is asked for its picture.
        for (int i = 0; i < colours.size(); ++i) {
            const QString path = dir + QStringLiteral("/photo%1.jpg").arg(i + 1);
            const QSize size = i % 2 ? QSize(200, 300) : QSize(300, 200);
            QVERIFY(ZelkTest::writeFile(path, PictureFiles::jpeg(size, colours.at(i), colours.at(i).darker(160), dates.at(i))));
            pictures << ETItemRegistry::instance()->imageForFile(QFileInfo(path));
        }
        // The second picture gets its mark from a book reference; the third is reported as broken
        // although its file can be decoded.
        pictures.at(1)->addBookReferences(1);
        pictures.at(2)->emitImageIsBroken(pictures.at(2)->absoluteFilePath());

        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* tree = new ETDirView(&window);
        layout->addWidget(tree, 2);
        ETImageListModel model(2 | 8);
        model.loadDirectoryImmediately(dir);
        // The highlight is set after the folder has been loaded, when the model already has its
        // rows.
        model.setHighlightedImage(pictures.at(3));
        auto* icons = new QListView(&window);
        icons->setViewMode(QListView::IconMode);
        icons->setIconSize(QSize(70, 70));
        icons->setGridSize(QSize(80, 80));
        icons->setModel(&model);
        layout->addWidget(icons, 2);

        // Declared before the clustered model, which keeps a pointer to it, so it is destroyed
        // after the model.
        NoOwner owner;
        ETImageListModelClustered clustered(&owner);
        // A null entry stands before each group of three. These entries take rows too, hence 6 + 2
        // = 8 rows below.
        clustered.setClusteredPictures(ETImageList{nullptr, pictures.at(0), pictures.at(1), pictures.at(2), nullptr,
                                                   pictures.at(3), pictures.at(4), pictures.at(5)});
        clustered.toggleMark(clustered.indexOfImage(pictures.at(4)));
        auto* list = new QListView(&window);
        list->setModel(&clustered);
        list->setIconSize(QSize(1000, 70));
        layout->addWidget(list, 3);
        window.resize(1250, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tree->setCurrentDirectory(dir);

        // Pictures are decoded in the background and appear as placeholders until then. Waiting at
        // the lists' icon size keeps placeholders out of the shot; a picture that never arrives
        // fails the test.
        for (ETImage* image : pictures)
            QVERIFY(PictureFiles::waitForPicture(image, QSize(70, 70)));
        // Gives the event loop time for repaints still due, and the tree time to read its folders.
        QTest::qWait(300);
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(clustered.rowCount(), 8);
        const QImage shot = window.grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(ZelkTest::saveShot(shot, QStringLiteral("dirview")));
        // The pictures come from the registry's shared instance, so the reference added above is
        // taken back.
        pictures.at(1)->clearBookReferences();
    }
};

// The moc output is included at the end because the Q_OBJECT class is defined in this source file
// and the generated code needs its full definition.
ZELK_TEST_MAIN(TestDirView)
#include "tst_dirview.moc"
