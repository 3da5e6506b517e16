// The document: saving with its picture folder, loading, the modified mark,
// the restore copy, and the rules of removing pages, creating pages and
// changing the theme.
#include "DocumentTestSupport.h"
#include "ETFotoBookPageBundle.h"
#include "ETMainWindow.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETRestoreSnapshot.h"
#include "ETTheme.h"
#include "ETThemeFactory.h"
#include "ETUndoManager.h"
#include "ZelkTest.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace DocumentTestSupport;

namespace {

// A picture file "a.jpg" in the folder, shown by a picture area on the first normal page.
PictureArea* addPicture(ETPhotoFunModel* model, const QString& folder)
{
    if (!ZelkTest::writeFile(folder + QStringLiteral("/a.jpg"), "a"))
        return nullptr;
    // Indexes 0 to 2 hold the back cover, spine and front cover of this product, so 3 is the first
    // page behind them. The file is written before the area is made, and a failed write gives null
    // with the page untouched, which is why the callers check the result.
    ETPhotoFunPage* page = model->pageListModel()->page(3);
    auto* area = new PictureArea(page, folder + QStringLiteral("/a.jpg"));
    page->addArea(area, false);
    return area;
}

} // namespace

// Each test builds its own document. Where a save is involved, a RecordingLoader takes the place
// of the real writer: it notes files and folder names, and reports failure once saveResult is
// false. Loader and ModeControl are not handed to the model; they are just locals, so they have to
// stay in scope for as long as the test saves or sets the mark.
class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!useDocumentResources().isEmpty()); }

    // --- saving ------------------------------------------------------------

    void saveUsesThePictureFolderBesideTheFile()
    {
        ModeControl mode;
        RecordingLoader loader;
        auto model = document(6);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("x"));
        model->setDirty();
        QVERIFY(model->isDirty());
        QVERIFY(model->save(QFileInfo(dir + QStringLiteral("/Reise.qpt")), true));
        // The folder name comes from the file name: the dot turns into an underscore and
        // "-Dateien" is appended, so "Reise.qpt" gives "Reise_qpt-Dateien". The loader gets this
        // bare name and not an absolute path.
        QCOMPARE(loader.imageFolders, QStringList({"Reise_qpt-Dateien"}));
        QCOMPARE(loader.savedFiles, QStringList({dir + QStringLiteral("/Reise.qpt")}));
        // The folder is made although this test puts no picture into the document.
        QVERIFY(QFileInfo(dir + QStringLiteral("/Reise_qpt-Dateien")).isDir());
        QCOMPARE(model->fileInfo().absoluteFilePath(), dir + QStringLiteral("/Reise.qpt"));
        QVERIFY(!model->isDirty());
    }

    void unusedPicturesOfTheFolderGo_data()
    {
        QTest::addColumn<bool>("copyFails");
        QTest::newRow("copy works") << false;
        QTest::newRow("copy fails") << true;
    }
    void unusedPicturesOfTheFolderGo()
    {
        QFETCH(bool, copyFails);
        ModeControl mode;
        RecordingLoader loader;
        auto model = document(6);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("x"));
        const QString folder = dir + QStringLiteral("/Reise_qpt-Dateien");
        // A picture of an earlier save still in use, one no longer used, and a new one.
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/used.jpg"), "used"));
        // No area shows this picture, but the earlier project file names it. That makes it a
        // leftover of the project, which a successful save may delete.
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/leftover.jpg"), "old"));
        QVERIFY(ZelkTest::writeFile(dir + QStringLiteral("/new.jpg"), "new"));
        // The earlier save's file names its pictures: those the project wrote.
        QVERIFY(ZelkTest::writeFile(dir + QStringLiteral("/Reise.qpt"),
                                    "<fotobook version=\"3.0\"><page><area><image filename=\"Reise_qpt-Dateien/used.jpg\"/>"
                                    "</area><area><image filename=\"Reise_qpt-Dateien/leftover.jpg\"/></area></page>"
                                    "</fotobook>"));
        // Write permission decides nothing: the used picture is write-protected as a relocated one is.
        QFile::setPermissions(folder + QStringLiteral("/used.jpg"), QFile::ReadOwner);
        ETPhotoFunPage* page = model->pageListModel()->page(3);
        // This picture already lies in the target folder, so the save has to keep it there and
        // must not count it among the unused ones.
        auto* used = new PictureArea(page, folder + QStringLiteral("/used.jpg"));
        page->addArea(used, false);
        auto* fresh = new PictureArea(page, dir + QStringLiteral("/new.jpg"));
        // With fail set the area cannot bring its picture into the folder, and the whole save has
        // to fail with it.
        fresh->fail = copyFails;
        page->addArea(fresh, false);
        model->setDirty();
        const bool saved = model->save(QFileInfo(dir + QStringLiteral("/Reise.qpt")), true);
        QCOMPARE(saved, !copyFails);
        QVERIFY(QFile::exists(folder + QStringLiteral("/used.jpg")));
        // Leftovers may go only after all pictures were copied. If the copy of new.jpg fails, the
        // old Reise.qpt stays the valid file and still names leftover.jpg, so deleting it early
        // would leave that project without its picture.
        QCOMPARE(QFile::exists(folder + QStringLiteral("/leftover.jpg")), copyFails);
        QCOMPARE(QFile::exists(folder + QStringLiteral("/new.jpg")), !copyFails);
        // Both rows expect this, so the used picture gets its write permission back even when the
        // save fails at the other picture.
        QVERIFY(QFileInfo(folder + QStringLiteral("/used.jpg")).isWritable());
        if (copyFails) {
            // Nothing else happened: no file written, the document unchanged.
            QVERIFY(loader.savedFiles.isEmpty());
            // The document had no file before, and a save that fails while copying must not give
            // it one.
            QVERIFY(model->fileInfo().filePath().isEmpty());
            QVERIFY(model->isDirty());
        }
    }

    void failingWriterKeepsTheDocumentModified()
    {
        ModeControl mode;
        RecordingLoader loader;
        // The pictures and the folder cause no trouble here; only the writing of the project file
        // reports a failure.
        loader.saveResult = false;
        auto model = document(6);
        model->setDirty();
        const QString file = ZelkTest::makeTempDir(QStringLiteral("x")) + QStringLiteral("/Reise.qpt");
        QVERIFY(!model->save(QFileInfo(file), true));
        QVERIFY(model->isDirty());
        // Unlike a failed picture copy, a failed writer leaves the new path in the document. The
        // modified mark is then what tells that the content has not been saved.
        QCOMPARE(model->fileInfo().absoluteFilePath(), file);
    }

    // A failed save (a full disk) takes back the folders it made while they
    // are empty; a folder holding a picture a frame now shows, or one that
    // was there before, stays with its files.
    void failedSaveTakesBackOnlyEmptyFoldersItMade_data()
    {
        QTest::addColumn<QString>("subFolder");
        QTest::addColumn<bool>("folderThere");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<bool>("copyFails");
        QTest::addColumn<bool>("folderKept");
        QTest::newRow("writer fails, no picture") << "" << false << false << false << false;
        // Neither "neu" nor "tiefer" exists, so the save has to make both above the picture folder
        // and take all three back.
        QTest::newRow("writer fails in a folder the save made") << "neu/tiefer" << false << false << false << false;
        QTest::newRow("picture copy fails") << "" << false << true << true << false;
        // The copy has succeeded and the frame already points to it when the writer fails.
        // Removing the folder now would take away the picture on show.
        QTest::newRow("writer fails after the picture was copied") << "" << false << true << false << true;
        QTest::newRow("writer fails, folder was there") << "" << true << false << false << true;
    }
    void failedSaveTakesBackOnlyEmptyFoldersItMade()
    {
        QFETCH(QString, subFolder);
        QFETCH(bool, folderThere);
        QFETCH(bool, withPicture);
        QFETCH(bool, copyFails);
        QFETCH(bool, folderKept);
        ModeControl mode;
        RecordingLoader loader;
        // The writer fails in each row. In the row with copyFails the picture stops the save as
        // well.
        loader.saveResult = false;
        auto model = document(6);
        const QString base = ZelkTest::makeTempDir(QStringLiteral("x"));
        const QString dir = subFolder.isEmpty() ? base : base + QLatin1Char('/') + subFolder;
        const QString folder = dir + QStringLiteral("/Reise_qpt-Dateien");
        if (folderThere)
            QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/alt.jpg"), QByteArray("x")));
        PictureArea* area = nullptr;
        if (withPicture) {
            // The picture lies in a temporary folder of its own, outside the target, so the save
            // really has to copy it.
            area = addPicture(model.get(), ZelkTest::makeTempDir(QStringLiteral("bilder")));
            QVERIFY(area);
            area->fail = copyFails;
        }
        QVERIFY(!model->save(QFileInfo(dir + QStringLiteral("/Reise.qpt")), true));
        // Where the folder is expected to stay it holds a.jpg or alt.jpg; in the other rows it is
        // empty after the failure.
        QCOMPARE(QFileInfo(folder).isDir(), folderKept);
        if (folderThere)
            QVERIFY(QFileInfo::exists(folder + QStringLiteral("/alt.jpg")));
        // The picture the frame shows is still on disk.
        if (area)
            QVERIFY(QFileInfo::exists(area->image()->absoluteFilePath()));
        // Folders the save made above the picture folder went with it.
        if (!subFolder.isEmpty())
            QVERIFY(!QFileInfo::exists(base + QStringLiteral("/neu")));
        // The base folder was there before the save, so the taking back ends below it, even if the
        // base is empty by then.
        QVERIFY(QFileInfo(base).isDir());
    }

    void saveReenteredFromItsProgressIsRefused()
    {
        ModeControl mode;
        RecordingLoader loader;
        auto model = document(6);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("x"));
        PictureArea* area = addPicture(model.get(), dir);
        QVERIFY(area);
        // Three states: -1 while the hook has not run, 0 for a refused inner save, 1 for an
        // accepted one. The final comparison with 0 therefore also proves that the hook ran.
        int inner = -1;
        // The hook runs while the outer save moves the picture. The check for inner below 0 allows
        // just one attempt; without it an accepted inner save could move the same picture and call
        // the hook again without end.
        area->duringRelocation = [&]() {
            if (inner < 0)
                inner = model->save(QFileInfo(dir + QStringLiteral("/Zweite.qpt")), true) ? 1 : 0;
        };
        QVERIFY(model->save(QFileInfo(dir + QStringLiteral("/Reise.qpt")), true));
        QCOMPARE(inner, 0);
        // The refused save wrote nothing and did not disturb the outer one, which still wrote its
        // single file.
        QCOMPARE(loader.savedFiles.size(), 1);
    }

    void loadingAMissingFileFails()
    {
        RecordingLoader loader;
        auto model = document(6);
        // Setting a file that does not exist is accepted; it is load() that fails, and it does so
        // before the loader is asked.
        model->setFile(QFileInfo(ZelkTest::tempRoot() + QStringLiteral("/fehlt.qpt")));
        QVERIFY(!model->load());
        QVERIFY(loader.loadedFiles.isEmpty());
    }

    void restoreCopyChangesNeitherFileNorMark()
    {
        ModeControl mode;
        RecordingLoader loader;
        auto model = document(6);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("x"));
        QVERIFY(addPicture(model.get(), dir));
        model->setFile(QFileInfo(dir + QStringLiteral("/Reise.qpt")));
        model->setDirty();
        // The copy takes two steps: the model makes a snapshot, then the snapshot writes itself to
        // any path without the model being passed again.
        std::unique_ptr<ETRestoreSnapshot> snapshot = model->createRestoreSnapshot();
        QVERIFY(snapshot);
        const QString restore = ZelkTest::makeTempDir(QStringLiteral("restore")) + QStringLiteral("/restore.qpt");
        QVERIFY(snapshot->writeRestoreCopy(QFileInfo(restore)));
        QCOMPARE(ZelkTest::readFile(restore), QByteArray("<fotobook/>"));
        QVERIFY(QFile::exists(QFileInfo(restore).absolutePath() + QStringLiteral("/restore_qpt-Dateien/a.jpg")));
        // The copy goes through the loader's memory path, so its folder name turns up in
        // memoryFolders while savedFiles stays empty. The name follows the restore file, not
        // Reise.qpt.
        QCOMPARE(loader.memoryFolders, QStringList({"restore_qpt-Dateien"}));
        QCOMPARE(model->fileInfo().absoluteFilePath(), dir + QStringLiteral("/Reise.qpt"));
        QVERIFY(model->isDirty());
        QVERIFY(loader.savedFiles.isEmpty());
    }

    // The restore folder keeps the pictures of the last copy: a picture of
    // the same name from another project, or changed since, is taken again.
    void restoreCopyTakesAPictureOfTheSameNameAgain_data()
    {
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("secondsLater");
        // Each row changes one thing only. Here the time equals that of the copy, so the size
        // alone must reveal the new picture; in the next row both pictures are one byte long and
        // only the 5 seconds differ.
        QTest::newRow("another size") << QByteArray("another picture") << 0;
        QTest::newRow("same size, later") << QByteArray("b") << 5;
    }
    void restoreCopyTakesAPictureOfTheSameNameAgain()
    {
        QFETCH(QByteArray, second);
        QFETCH(int, secondsLater);
        ModeControl mode;
        RecordingLoader loader;
        const QString restore = ZelkTest::makeTempDir(QStringLiteral("restore")) + QStringLiteral("/restore.qpt");
        const QString copied = QFileInfo(restore).absolutePath() + QStringLiteral("/restore_qpt-Dateien/a.jpg");
        auto first = document(6);
        const QString firstFolder = ZelkTest::makeTempDir(QStringLiteral("first"));
        QVERIFY(addPicture(first.get(), firstFolder));
        QVERIFY(first->createRestoreSnapshot()->writeRestoreCopy(QFileInfo(restore)));
        QCOMPARE(ZelkTest::readFile(copied), QByteArray("a"));
        // Written again unchanged: the picture stays as it is.
        QVERIFY(first->createRestoreSnapshot()->writeRestoreCopy(QFileInfo(restore)));
        QCOMPARE(ZelkTest::readFile(copied), QByteArray("a"));

        auto next = document(6);
        const QString nextFolder = ZelkTest::makeTempDir(QStringLiteral("next"));
        // addPicture writes "a" into the file, which the next step replaces with the row's content
        // before a snapshot is made.
        QVERIFY(addPicture(next.get(), nextFolder));
        QVERIFY(ZelkTest::writeFile(nextFolder + QStringLiteral("/a.jpg"), second));
        // The time is counted from the existing copy, so an offset of 0 means exactly equal times.
        // It has to be set after the content, as writing the file would change it again.
        QVERIFY(ZelkTest::setModificationTime(nextFolder + QStringLiteral("/a.jpg"),
                                              QFileInfo(copied).lastModified().addSecs(secondsLater)));
        QVERIFY(next->createRestoreSnapshot()->writeRestoreCopy(QFileInfo(restore)));
        QCOMPARE(ZelkTest::readFile(copied), second);
    }

    // --- the modified mark -------------------------------------------------

    void modifiedOnlyInTheEditor()
    {
        ModeControl mode;
        // In mode 5 setDirty() has no effect; after the switch to mode 2 the same document takes
        // the mark.
        mode.mode = 5;
        auto model = document(6);
        model->setDirty();
        QVERIFY(!model->isDirty());
        // A page change reaches the mark through the page list model.
        mode.mode = 2;
        ETMainWindow::instance()->setWindowTitle(QStringLiteral("Zelk"));
        model->pageListModel()->notifyPageChanged(model->pageListModel()->page(3));
        QVERIFY(model->isDirty());
        // The document is already modified at this point. A second call must not add another star,
        // so the title is "Zelk*" and not "Zelk**".
        model->setDirty();
        QCOMPARE(ETMainWindow::instance()->windowTitle(), QStringLiteral("Zelk*"));
    }

    // --- rules ---------------------------------------------------------------

    void removingARunAtOnceOthersOneByOne_data()
    {
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<QStringList>("removals");
        QTest::newRow("4, 5, 6") << QList<int>{4, 5, 6} << QStringList{"4 6"};
        // The removals are logged as first and last row. Once page 4 is gone, the former page 7
        // sits at 6, hence "6 6" for the second removal. The run 4, 5, 6 needs just one removal,
        // "4 6".
        QTest::newRow("4 and 7") << QList<int>{4, 7} << QStringList{"4 4", "6 6"};
    }
    void removingARunAtOnceOthersOneByOne()
    {
        QFETCH(QList<int>, indices);
        QFETCH(QStringList, removals);
        auto model = document(6);
        // The pages are collected as pointers before anything is removed, because the indexes
        // shift with each removal.
        ETPhotoFunPageList pages;
        for (int index : indices)
            pages << model->pageListModel()->page(index);
        QStringList log;
        connect(model.get(), &ETPhotoFunModel::pagesRemoved, this,
                [&log](const QModelIndex&, int a, int b) { log << QStringLiteral("%1 %2").arg(a).arg(b); });
        model->removePages(pages);
        QCOMPARE(log, removals);
        // 27 pages are the three cover pages and 24 normal ones; the rows leave 24 and 25 of them.
        QCOMPARE(model->numberOfPages(), 27 - int(indices.size()));
        // removePages() takes the pages out of the document but leaves the objects alive, so the
        // test has to delete them.
        qDeleteAll(pages);
    }

    void newDocumentInsertsItsPagesAtTheStart()
    {
        const ETProductType type(6);
        std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
        QCOMPARE(model->numberOfPages(), 0);
        QList<int> firstRows;
        // The connection must be made while the model is still empty, or the first insertion would
        // be missed.
        connect(model->pageListModel(), &QAbstractItemModel::rowsInserted, this,
                [&firstRows](const QModelIndex&, int a, int) { firstRows << a; });
        model->setUp(type, QStringLiteral("normal"));
        QCOMPARE(firstRows.first(), 0);
        QCOMPARE(model->numberOfPages(), 27);
        QCOMPARE(model->firstPage()->type(), BACKCOVER);
        QCOMPARE(model->nextBundle(model->lastPage()), nullptr);
        QCOMPARE(model->prevBundle(model->firstBundle()), nullptr);
        // Back cover, spine and front cover form the first bundle, so the next one is the bundle
        // of page 3. Beyond the first and the last bundle the answer is null.
        QCOMPARE(model->nextBundle(model->firstBundle()), model->pageListModel()->bundleOf(model->pageListModel()->page(3)));
    }

    void setUpAgainReplacesThePages()
    {
        auto model = document(6);
        // A QPointer turns null when its object is deleted, which lets the test see the end of the
        // old page without touching freed memory.
        QPointer<ETPhotoFunPage> old = model->firstPage();
        // Creating pages again replaces the existing ones, so the count is 27 afterwards and not
        // 54.
        model->createPages();
        // The old pages live on in the undo history until it is cleared.
        ETUndoManager::instance()->clear();
        QVERIFY(old.isNull());
        QCOMPARE(model->numberOfPages(), 27);
    }

    void themeWithoutTheBindingChangesNoPage()
    {
        auto model = document(6);
        ETTheme theme(QStringLiteral("Meer"), QStringLiteral("Meer"));
        // The value 4 leaves out the binding of this document, while the 2 set further down
        // includes it.
        theme.setBindings(4);
        // Building the document may have recorded page operations. They are cleared so that the
        // later checks see only those of changeTheme().
        ETUndoManager::instance()->clearPageOperations();
        QSignalSpy themes(model.get(), &ETPhotoFunModel::themeChanged);
        ZelkTest::MessageRecorder messages;
        model->changeTheme(theme);
        // The theme itself is taken over and announced even though its binding does not fit; only
        // the pages are left alone. Its id is the lower-case form of "Meer".
        QCOMPARE(themes.size(), 1);
        QCOMPARE(themes.first().first().toString(), QStringLiteral("meer"));
        QCOMPARE(model->theme().id(), QStringLiteral("meer"));
        QVERIFY(messages.contains(QStringLiteral("ETPhotoFunModel::changeTheme meer unterstüzt das binding ")));
        QVERIFY(ETUndoManager::instance()->pageOperations().isEmpty());
        // A theme that allows the binding goes on to every page.
        theme.setBindings(2);
        // The document already has the theme "meer". The second call must still reach the pages
        // and not stop because the id is the same.
        model->changeTheme(theme);
        // One operation for each of the 27 pages, cover pages included.
        QCOMPARE(ETUndoManager::instance()->pageOperations().count(QStringLiteral("setPageLocked 0")), 27);
    }

    void qualityWithoutResolution()
    {
        auto model = document(6);
        // An argument of 0 gives -1 and not one of the quality levels.
        QCOMPARE(model->qualityLevel(0), -1);
    }
};

ZELK_TEST_MAIN(TestDocument)
#include "tst_document.moc"
