// A photo book saved onto a disk that takes no more bytes, as a user meets
// it in the program's main window: Ctrl+S says that the disk has no room
// (it blamed write protection and a second copy of the program), and so
// does "Datei > Speichern unter...". Saved again with room, every photo's
// copy in the project's picture folder keeps its own name (the copy that
// failed kept its name taken, and each later photo "foto_N.jpg" took the
// name of the next one). The full disk is a file size limit of the test's
// process, held only around the save that is to fail. A book saved again
// after a photo left its page and came back by "Rückgängig", or after a
// save into another folder, keeps its copies' names too (the photo got a
// second copy under the next number, and the copy that the backup
// "<name>.qpt~" names was deleted).
#include "AppTestSupport.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkFileSizeLimit.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETGraphicsItemImage.h"
#include "ETGraphicsPagesView.h"
#include "ETItemFotoBookLoader.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETRoot.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QRandomGenerator>


namespace {


// The message box asked, as a window of its own, kept as "<name>.png";
// nothing without a screenshot folder.
void fullDiskShot(const ZelkScriptedRequester::Request& request, const QString& name)
{
    if (ZelkTest::screenshotFolder().isEmpty())
        return;
    QMessageBox box(request.icon, request.title, request.text);
    box.addButton(QMessageBox::Ok);
    box.show();
    (void)QTest::qWaitForWindowExposed(&box, 2000);
    ZelkTest::shot(&box, name);
}

// Ctrl+S in the main window, the messages it shows answered "OK".
QList<ZelkScriptedRequester::Request> fullDiskPressSave()
{
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    // The shortcut reaches the active window only.
    QMainWindow* window = ETRoot::mainWindow();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 2000);
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    return scripted.requests();
}

// The picture file each photo frame of the saved project names, in the
// order of the file.
QStringList fullDiskSavedPictures(const QString& project)
{
    QDomDocument saved;
    if (!saved.setContent(ZelkTest::readFile(project)))
        return {QStringLiteral("not parsed")};
    QStringList pictures;
    const QDomNodeList images = saved.elementsByTagName(QStringLiteral("image"));
    for (int i = 0; i < images.size(); ++i)
        pictures << QFileInfo(images.at(i).toElement().attribute(QStringLiteral("filename"))).fileName();
    return pictures;
}

// A click on the frame that shows the photo (its own file or a copy of it);
// false when no frame of the spread shown does.
bool fullDiskClickFrameOf(const QString& photo)
{
    auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
    ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
    if (!view || !book)
        return false;
    for (ETPhotoFunArea* area : book->pageListModel()->allAreas(IMAGEAREA)) {
        auto* frame = qobject_cast<ETPhotoFunImageAbstract*>(area);
        ETGraphicsItemImage* item = frame ? frame->imageItem() : nullptr;
        if (!item || !item->isVisible() || !frame->image()
            || frame->image()->sourceFile().absoluteFilePath() != photo)
            continue;
        const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return ETPhotoFunController::instance()->currentArea() == area;
    }
    return false;
}

// "Datei > Speichern unter..." into the file; true when saved without a word.
bool fullDiskSaveAs(const QString& project)
{
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::file(project);
    return AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter..."))
        && scripted.errors().isEmpty() && scripted.count() == 1 && !EditorProducts::titleMarked();
}

} // namespace

class TestProjectSaveFullDisk : public QObject
{
    Q_OBJECT

    QString m_photos;

    QString photo(int i) const { return QDir(m_photos).absoluteFilePath(QStringLiteral("foto_%1.jpg").arg(i)); }

private slots:
    void initTestCase()
    {
        QStringList errors;
        QVERIFY2(!EditorProducts::startWithPhotos(&errors).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // Photos named as a camera numbers them, each of its own colour.
        m_photos = ZelkTest::makeTempDir(QStringLiteral("kamera"));
        const QList<QColor> colours {Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkYellow};
        for (int i = 1; i <= colours.size(); ++i) {
            QImage picture(600, 400, QImage::Format_RGB32);
            picture.fill(colours.at(i - 1));
            QVERIFY(picture.save(photo(i)));
        }
    }

    void ctrlSOnAFullDiskSaysSoAndTheCopiesKeepTheirNames()
    {
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(1), 0));
        const QString project = ZelkTest::makeTempDir(QStringLiteral("voll")) + QStringLiteral("/Urlaub.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        const QDir pictures = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(project));
        QVERIFY(QFileInfo::exists(pictures.absoluteFilePath(QStringLiteral("foto_1.jpg"))));
        const QByteArray savedFirst = ZelkTest::readFile(project);

        // Three more photos, then Ctrl+S on the full disk.
        QVERIFY(EditorProducts::dropPhoto(photo(2), 1));
        ETPhotoFunController::instance()->gotoDoublePage(2);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(3), 0));
        QVERIFY(EditorProducts::dropPhoto(photo(4), 1));
        QList<ZelkScriptedRequester::Request> told;
        {
            const ZelkFileSizeLimit noRoom(0);
            told = fullDiskPressSave();
        }
        QCOMPARE(told.size(), 1);
        fullDiskShot(told.first(), QStringLiteral("project-save-disk-full"));
        QCOMPARE(told.first().title, QStringLiteral("Speichern fehlgeschlagen"));
        QCOMPARE(told.first().icon, QMessageBox::Warning);
        QVERIFY2(told.first().text.contains(QStringLiteral("nicht genügend freier Speicherplatz")),
                 qPrintable(told.first().text));
        QVERIFY2(told.first().text.contains(QDir::toNativeSeparators(QFileInfo(project).absolutePath())),
                 qPrintable(told.first().text));
        QVERIFY2(!told.first().text.contains(QStringLiteral("schreibgeschützt")), qPrintable(told.first().text));
        QVERIFY2(!told.first().text.contains(QStringLiteral("Instanz")), qPrintable(told.first().text));
        // The project file is as it was, the product still changed.
        QCOMPARE(ZelkTest::readFile(project), savedFirst);
        QVERIFY(EditorProducts::titleMarked());

        // With room: saved without a word, and each photo's copy has its name.
        QCOMPARE(fullDiskPressSave().size(), 0);
        QVERIFY(!EditorProducts::titleMarked());
        const QStringList names {QStringLiteral("foto_1.jpg"), QStringLiteral("foto_2.jpg"),
                                 QStringLiteral("foto_3.jpg"), QStringLiteral("foto_4.jpg")};
        QCOMPARE(pictures.entryList(QDir::Files, QDir::Name), names);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(ZelkTest::readFile(pictures.absoluteFilePath(names.at(i - 1))), ZelkTest::readFile(photo(i)));
        QStringList named = fullDiskSavedPictures(project);
        named.sort();
        QCOMPARE(named, names);
    }

    // A book saved, then its first photo off its page and back by
    // "Rückgängig" (meanwhile it shows from its own file again), or the book
    // saved into another folder first; another photo added, and the book
    // saved into its file again. Each photo's copy keeps its name, no photo
    // has a second copy, and every picture that the file and its backup
    // name is in the picture folder.
    void savedAgainTheCopiesKeepTheirNames_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("photo deleted, back by undo") << QStringLiteral("deleted");
        QTest::newRow("photo replaced, back by undo") << QStringLiteral("replaced");
        QTest::newRow("saved into another folder first") << QStringLiteral("elsewhere");
    }
    void savedAgainTheCopiesKeepTheirNames()
    {
        QFETCH(QString, meanwhile);
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(1), 0));
        QVERIFY(EditorProducts::dropPhoto(photo(2), 1));
        const QString project = ZelkTest::makeTempDir(QStringLiteral("zweimal")) + QStringLiteral("/Italien Grüße.qpt");
        QVERIFY(fullDiskSaveAs(project));
        const QDir pictures = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(project));
        QCOMPARE(pictures.entryList(QDir::Files, QDir::Name),
                 QStringList({QStringLiteral("foto_1.jpg"), QStringLiteral("foto_2.jpg")}));
        ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(book);

        if (meanwhile == QLatin1String("elsewhere")) {
            const QString copy = ZelkTest::makeTempDir(QStringLiteral("anderswo")) + QStringLiteral("/Kopie.qpt");
            QVERIFY(fullDiskSaveAs(copy));
        } else {
            const auto firstPhotoShown = [this, book] {
                for (ETImage* image : book->usedImages()) {
                    if (image->sourceFile().absoluteFilePath() == photo(1))
                        return true;
                }
                return false;
            };
            if (meanwhile == QLatin1String("deleted")) {
                QVERIFY(fullDiskClickFrameOf(photo(1)));
                QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")));
            } else {
                auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
                const ETPhotoFunPageList shown = ETPhotoFunController::instance()->visiblePages();
                QVERIFY(view && !shown.isEmpty());
                QVERIFY(AppTest::dropPictureOnMiddle(view, shown.first(), photo(3)));
            }
            QVERIFY(!firstPhotoShown());
            // The steps back (a drop may be two).
            for (int step = 0; step < 4 && !firstPhotoShown(); ++step)
                QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
            QVERIFY(firstPhotoShown());
            QCOMPARE(EditorProducts::shownPhotos(book), 2);
        }
        ETPhotoFunController::instance()->gotoDoublePage(2);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(4), 0));
        if (meanwhile == QLatin1String("elsewhere")) {
            QVERIFY(fullDiskSaveAs(project));
        } else {
            ZelkScriptedRequester scripted;
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 0);
        }
        QVERIFY(!EditorProducts::titleMarked());

        const QStringList names {QStringLiteral("foto_1.jpg"), QStringLiteral("foto_2.jpg"),
                                 QStringLiteral("foto_4.jpg")};
        QCOMPARE(pictures.entryList(QDir::Files, QDir::Name), names);
        for (const QString& name : names)
            QCOMPARE(ZelkTest::readFile(pictures.absoluteFilePath(name)),
                     ZelkTest::readFile(QDir(m_photos).absoluteFilePath(name)));
        QStringList named = fullDiskSavedPictures(project);
        named.sort();
        QCOMPARE(named, names);
        // The backup is the first save: its pictures are all there.
        const QStringList backedUp = fullDiskSavedPictures(project + QLatin1Char('~'));
        QCOMPARE(backedUp.size(), 2);
        for (const QString& name : backedUp)
            QVERIFY2(QFileInfo(pictures.absoluteFilePath(name)).isFile(), qPrintable(name));
    }

    // "Speichern unter..." of a new book onto the full disk: the full disk
    // is said, then the program offers to try again ("Nein" gives up).
    void saveAsOnAFullDiskSaysSo()
    {
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(1), 0));
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("vollneu"));
        const QString project = folder + QStringLiteral("/Neu.qpt");
        QList<ZelkScriptedRequester::Request> told;
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            {
                const ZelkFileSizeLimit noRoom(0);
                QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            }
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            told = scripted.requests();
        }
        QCOMPARE(told.size(), 3);
        QCOMPARE(told.at(1).title, QStringLiteral("Speichern fehlgeschlagen"));
        QVERIFY2(told.at(1).text.contains(QStringLiteral("nicht genügend freier Speicherplatz")),
                 qPrintable(told.at(1).text));
        QVERIFY2(told.at(1).text.contains(QDir::toNativeSeparators(folder)), qPrintable(told.at(1).text));
        QVERIFY2(told.at(2).text.contains(QStringLiteral("nocheinmal versuchen")), qPrintable(told.at(2).text));
        QVERIFY(!QFileInfo::exists(project));
    }

    // "Speichern unter..." that runs out of room half way through the
    // pictures takes back what it wrote: the copies made so far and the
    // picture folder it made go, a folder that was there keeps what it held,
    // and the frames show their photos from where they were. A save with
    // room then writes every picture.
    void saveAsThatRunsOutOfRoomLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("folderThere");
        QTest::newRow("new picture folder") << false;
        QTest::newRow("picture folder of an earlier save") << true;
    }
    void saveAsThatRunsOutOfRoomLeavesNothingBehind()
    {
        QFETCH(bool, folderThere);
        // A photo too large for the room left, placed after two small ones.
        const QString large = QDir(m_photos).absoluteFilePath(QStringLiteral("gross.jpg"));
        if (!QFileInfo::exists(large)) {
            QImage noise(900, 900, QImage::Format_RGB32);
            QRandomGenerator random(7);
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, random.generate());
            QVERIFY(noise.save(large, "JPEG", 100));
        }
        QVERIFY(QFileInfo(large).size() > 200 * 1024);
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(1), 0));
        QVERIFY(EditorProducts::dropPhoto(photo(2), 1));
        ETPhotoFunController::instance()->gotoDoublePage(2);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(large, 0));

        const QString folder = ZelkTest::makeTempDir(QStringLiteral("fastvoll"));
        const QString project = folder + QStringLiteral("/Neu.qpt");
        const QString pictures = folder + QStringLiteral("/Neu_qpt-Dateien");
        QStringList before;
        if (folderThere) {
            // What an earlier save left there, one of the same name as a photo.
            QVERIFY(QDir().mkpath(pictures));
            QVERIFY(ZelkTest::writeFile(pictures + QStringLiteral("/foto_1.jpg"), "frueher"));
            QVERIFY(ZelkTest::writeFile(pictures + QStringLiteral("/alt.jpg"), "alt"));
            before = QDir(pictures).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        }
        ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(book);
        QList<ZelkScriptedRequester::Request> told;
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            {
                const ZelkFileSizeLimit littleRoom(100 * 1024);
                QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            }
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            told = scripted.requests();
        }
        QCOMPARE(told.size(), 3);
        QVERIFY2(told.at(1).text.contains(QStringLiteral("nicht genügend freier Speicherplatz")),
                 qPrintable(told.at(1).text));
        QVERIFY(!QFileInfo::exists(project));
        if (folderThere) {
            QCOMPARE(QDir(pictures).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
            QCOMPARE(ZelkTest::readFile(pictures + QStringLiteral("/foto_1.jpg")), QByteArray("frueher"));
        } else {
            QVERIFY2(!QFileInfo::exists(pictures), qPrintable(QDir(pictures).entryList().join(QLatin1Char(' '))));
        }
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 folderThere ? QStringList({QStringLiteral("Neu_qpt-Dateien")}) : QStringList());
        // The frames show their photos from where they were.
        QStringList shownFrom;
        for (ETPhotoFunArea* area : book->pageListModel()->allAreas(IMAGEAREA)) {
            if (area->image())
                shownFrom << area->image()->absoluteFilePath();
        }
        shownFrom.sort();
        QStringList placed {photo(1), photo(2), large};
        placed.sort();
        QCOMPARE(shownFrom, placed);

        // With room, under another name: every photo is copied and named.
        const QString again = ZelkTest::makeTempDir(QStringLiteral("platz")) + QStringLiteral("/Neu.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(again);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QStringList named = fullDiskSavedPictures(again);
        named.sort();
        QCOMPARE(named, QStringList({QStringLiteral("foto_1.jpg"), QStringLiteral("foto_2.jpg"),
                                     QStringLiteral("gross.jpg")}));
    }
};

ZELK_TEST_MAIN(TestProjectSaveFullDisk)
#include "tst_projectsavefulldisk.moc"
