// A killed program's work is offered at the next start. The first run
// (tst_restorecopyfirstrun.cpp, this test program's own process in this
// home) switches on the background save, drops a photo on a new photo book
// and is killed once the restore copy holds it; the book was never saved.
// Started again here in the same home, the start's offers (after the saved
// cart's) ask whether to open the restore copy the killed run left, and
// "Öffnen" opens the book with the photo. Asked once: the copy open now,
// or a copy of a run that quit, is not offered. The book opened is the
// killed run's book, never saved: "Datei > Speichern" asks for a name
// ("Speichern unter"), never writes into the restore folder (a restore
// copy's name chosen there, or a file in a copy's picture folder, is
// refused with a word of why), and the recent files list the copy once,
// among the background saves. A copy of a
// book saved under a name of the user's ("&" in it, shown as such in the
// menu) opens as that book, changed, and is saved into its file. The
// copies of killed runs, opened or not, outlive this run's background
// saves, which go under another name. Two photos of one file name from two
// folders keep a file each in a copy, and the book opened from it shows
// each in its own frame. With ZELK_SCREENSHOTS set the
// question's window is saved there.
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETEnumRegistryTypes.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETProjectFileLock.h"
#include "ETQuitHandler.h"
#include "ETRecentFilesManager.h"
#include "ETRestoreCopyOffer.h"
#include "ETRoot.h"
#include "ETSaveInBackground.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

namespace {

// The entries of "Datei" / "Zuletzt geöffnet" as the menu holds them when
// "Datei" opens.
QStringList restoreCopyRecentEntries()
{
    QAction* recent = AppTest::menuEntry(QStringLiteral("Datei"), QStringLiteral("Zuletzt geöffnet"));
    QStringList texts;
    if (!recent || !recent->menu())
        return texts;
    for (QAction* action : recent->menu()->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// The entry of "Datei" / "Zuletzt geöffnet" that opens the background save
// copy; null when the menu lists none.
QAction* restoreCopyRecentEntry(const QString& copy)
{
    QAction* recent = AppTest::menuEntry(QStringLiteral("Datei"), QStringLiteral("Zuletzt geöffnet"));
    if (!recent || !recent->menu())
        return nullptr;
    QAction* offered = nullptr;
    for (QAction* action : recent->menu()->actions()) {
        if (action->text() == QStringLiteral("- ") + copy)
            offered = action;
    }
    return offered;
}

// The photos on the pages of the book in the editor, by file name.
QStringList restoreCopyPhotos()
{
    QStringList photos;
    for (ETImage* image : ETPhotoFunController::instance()->photoFunModel()->usedImages())
        photos << image->fileInfo().fileName();
    photos.sort();
    return photos;
}

} // namespace


class TestRestoreCopyOfferedAtStart : public QObject
{
    Q_OBJECT

    QString m_restore;
    // The killed run's leftovers as it left them: its copy and its lock.
    QByteArray m_killedCopy;
    QByteArray m_killedLock;
    // This run's background saves since the start.
    int m_savesRecorded = 0;

    // Leftovers of a killed run at the name in the restore folder, listed
    // among the background saves; its path.
    QString leaveKilledRunsCopy(const QString& name)
    {
        const QString copy = QFileInfo(m_restore).absolutePath() + QLatin1Char('/') + name;
        QFile::remove(copy + QLatin1Char('~'));
        if (!ZelkTest::writeFile(copy, m_killedCopy)
            || !ZelkTest::writeFile(ETProjectFileLock::lockFileName(QFileInfo(copy)), m_killedLock))
            return QString();
        ETRecentFilesManager::instance()->addBackgroundFile(copy);
        return copy;
    }

private slots:
    void initTestCase()
    {
        // The first run, killed as soon as its restore copy holds the photo.
        QString error;
        m_restore = AppTest::killRunAfterItsRestoreCopy(&error);
        QVERIFY2(!m_restore.isEmpty(), qPrintable(error));
        // The killed run's lock is still there: it never quit.
        QVERIFY(QFileInfo::exists(ETProjectFileLock::lockFileName(QFileInfo(m_restore))));
        m_killedCopy = ZelkTest::readFile(m_restore);
        m_killedLock = ZelkTest::readFile(ETProjectFileLock::lockFileName(QFileInfo(m_restore)));
        QVERIFY(m_killedCopy.contains("urlaub1.jpg") && !m_killedLock.isEmpty());
        // The background save goes on in this run (every two minutes, as
        // the first run set it), a minute lasting a few hundred milliseconds.
        ETSaveInBackground::instance()->setMinuteLength(250);

        // The next start.
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        // This run's copies counted as they are written.
        ETSaveInBackground::instance()->setRestoreCopyRecorder([this](const QString& file) {
            ++m_savesRecorded;
            ETRecentFilesManager::instance()->addBackgroundFile(file);
        });
    }

    void restoreCopyOfferedAtStartAndOpened()
    {
        // The start's offers: the question, answered "Öffnen".
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Öffnen"));
        ETRestoreCopyOffer::instance()->offer();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request asked = scripted.lastRequest();
        QCOMPARE(asked.title, QStringLiteral("Wiederherstellung"));
        QVERIFY2(asked.text.contains(QStringLiteral("nicht ordnungsgemäß beendet")), qPrintable(asked.text));
        QVERIFY2(asked.text.contains(QDir::toNativeSeparators(m_restore)), qPrintable(asked.text));
        QCOMPARE(asked.buttonTexts, (QStringList{QStringLiteral("Öffnen"), QStringLiteral("Nicht öffnen")}));
        QCOMPARE(asked.defaultButtonText, QStringLiteral("Öffnen"));

        // The book as the killed run had it.
        QCoreApplication::processEvents();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        // The killed run's book had no file: neither has the book opened,
        // and what it holds is saved nowhere yet.
        QVERIFY(model->fileInfo().filePath().isEmpty());
        QVERIFY(model->isDirty());
        QVERIFY(ETRoot::mainWindow()->windowTitle().endsWith(QLatin1Char('*')));
        QCOMPARE(model->productType().name(), QStringLiteral("BKQ6"));
        QStringList photos;
        for (ETImage* image : model->usedImages()) {
            QVERIFY(QFileInfo(image->absoluteFilePath()).isFile());
            photos << image->fileInfo().fileName();
        }
        QCOMPARE(photos, QStringList{QStringLiteral("urlaub1.jpg")});
        AppTest::windowShot(QStringLiteral("restore-copy-offered-at-start"));
        // Still among the background saves.
        QVERIFY(ETRecentFilesManager::instance()->backgroundFiles().contains(m_restore));
    }

    // Asked once: the copy open in this run is not offered again, nor is a
    // copy that a run left by quitting (no lock beside it).
    void askedOnceAndOnlyForRunsThatDidNotQuit()
    {
        // (Not "restore-2": this run's own copy takes that name beside the
        // copy offered.)
        const QString quit = QFileInfo(m_restore).absolutePath() + QStringLiteral("/restore-9.qpt");
        QVERIFY(QFile::copy(m_restore, quit));
        ETRecentFilesManager::instance()->addBackgroundFile(quit);
        ZelkScriptedRequester scripted;
        ETRestoreCopyOffer::instance()->offer();
        QCOMPARE(scripted.count(), 0);
        QVERIFY(scripted.errors().isEmpty());
        QVERIFY(ETPhotoFunController::instance()->photoFunModel()->fileInfo().filePath().isEmpty());
    }

    // "Datei > Speichern" of the book from the restore copy, and the name
    // chosen is one the background save writes: the copy offered, this
    // run's own copy, or a file in a copy's picture folder. The program
    // says why it does not save there (the copy's name, or the copy's
    // picture folder) and asks for another name; given
    // none, nothing is saved and the copy offered is as the killed run left it.
    void restoreCopysNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // What the refusal says of the place: the copy's own name, or its
        // picture folder, where no other name helps.
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("notSays");
        const QString copyName = QStringLiteral("legt das Programm seine automatisch gesicherte Wiederherstellungskopie ab");
        const QString pictureFolder = QStringLiteral("im Bilderordner der automatisch gesicherten Wiederherstellungskopie");
        QTest::newRow("the copy offered") << QStringLiteral("restore.qpt") << copyName << pictureFolder;
        QTest::newRow("another run's copy") << QStringLiteral("restore-2.qpt") << copyName << pictureFolder;
        QTest::newRow("in a copy's picture folder") << QStringLiteral("restore_qpt-Dateien/Buch.qpt") << pictureFolder
                                                    << copyName;
    }
    void restoreCopysNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, says);
        QFETCH(QString, notSays);
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        const QString chosen = QFileInfo(m_restore).absolutePath() + QLatin1Char('/') + name;
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(chosen) << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::cancel();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        const QList<ZelkScriptedRequester::Request> asked = scripted.requests();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(0).kind, ZelkScriptedRequester::Request::SaveFile);
        QCOMPARE(asked.at(1).kind, ZelkScriptedRequester::Request::MessageBox);
        QCOMPARE(asked.at(1).title, QStringLiteral("Name der Wiederherstellungskopie"));
        QCOMPARE(asked.at(1).icon, QMessageBox::Warning);
        QVERIFY2(asked.at(1).text.contains(QDir::toNativeSeparators(chosen).toHtmlEscaped()), qPrintable(asked.at(1).text));
        QVERIFY2(asked.at(1).text.contains(says), qPrintable(asked.at(1).text));
        QVERIFY2(!asked.at(1).text.contains(notSays), qPrintable(asked.at(1).text));
        QVERIFY2(asked.at(1).text.contains(QStringLiteral("anderen Ordner")), qPrintable(asked.at(1).text));
        QCOMPARE(asked.at(2).kind, ZelkScriptedRequester::Request::SaveFile);
        // Asked again where it was asked first, not in the folder refused.
        QCOMPARE(asked.at(2).directory, asked.at(0).directory);
        // Not saved: the book has no file and is still changed; the copy
        // offered is the killed run's.
        QVERIFY(model->fileInfo().filePath().isEmpty());
        QVERIFY(model->isDirty());
        QVERIFY(ETRoot::mainWindow()->windowTitle().endsWith(QLatin1Char('*')));
        QCOMPARE(ZelkTest::readFile(m_restore), m_killedCopy);
        QVERIFY(!QFileInfo::exists(QFileInfo(m_restore).absolutePath() + QStringLiteral("/restore_qpt-Dateien/Buch.qpt")));
    }

    // "Datei > Speichern" of the book from the restore copy: it has no file
    // of its own, so a name is asked for, and the book is saved there with
    // its photo. The restore folder is not written by it, and the recent
    // files name the new file (its "&" shown as such) and the copy once,
    // among the background saves only.
    void restoredBookIsSavedUnderANameOfTheUsers()
    {
        QVERIFY(ETPhotoFunController::instance()->photoFunModel());
        const QString folder = QFileInfo(m_restore).absolutePath();
        const QString saved = QDir::home().filePath(QStringLiteral("Urlaub & Meer.qpt"));
        // The copy opened is listed once, among the background saves.
        QCOMPARE(restoreCopyRecentEntries().filter(m_restore), QStringList{QStringLiteral("- ") + m_restore});
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(saved);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().kind, ZelkScriptedRequester::Request::SaveFile);
        QVERIFY2(!QDir::cleanPath(scripted.lastRequest().directory + QLatin1Char('/') + scripted.lastRequest().selectedFile)
                      .startsWith(folder + QLatin1Char('/')),
                 qPrintable(scripted.lastRequest().directory + QLatin1Char('|') + scripted.lastRequest().selectedFile));

        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QCOMPARE(model->fileInfo().absoluteFilePath(), saved);
        QVERIFY(!model->isDirty());
        QVERIFY2(ETRoot::mainWindow()->windowTitle().endsWith(QStringLiteral("Urlaub & Meer.qpt")),
                 qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(ZelkTest::readFile(saved).contains("urlaub1.jpg"));
        QVERIFY(QFileInfo(QDir::home().filePath(QStringLiteral("Urlaub & Meer_qpt-Dateien/urlaub1.jpg"))).isFile());
        for (const ETImage* image : model->usedImages())
            QVERIFY2(!image->absoluteFilePath().startsWith(folder + QLatin1Char('/')), qPrintable(image->absoluteFilePath()));

        const QStringList entries = restoreCopyRecentEntries();
        QVERIFY2(entries.contains(QStringLiteral("1 ") + QString(saved).replace(QLatin1Char('&'), QStringLiteral("&&"))),
                 qPrintable(entries.join(QLatin1Char('\n'))));
        QCOMPARE(entries.filter(m_restore).size(), 1);
        QVERIFY2(entries.contains(QStringLiteral("- ") + m_restore), qPrintable(entries.join(QLatin1Char('\n'))));
    }

    // A copy of the book saved under its name, taken after another photo
    // came onto it, names its file: opened (as after the next crash, here
    // from the recent files) it is that book with both photos, changed, and
    // "Datei > Speichern" writes it into its file without asking.
    void restoredCopyOfASavedBookIsSavedIntoItsFile()
    {
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model && model->fileInfo().exists());
        const QString saved = model->fileInfo().absoluteFilePath();
        const QString pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!pictures.isEmpty());
        // The first inner spread, where the first photo lies on the left
        // page: the second onto the right one.
        ZelkScriptedRequester unasked;
        const ETPhotoFunPageList shown = ETPhotoFunController::instance()->currentDoublePage().pages();
        if (!shown.isEmpty() && shown.first()->isCover())
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        const ETPhotoFunPageList pages = ETPhotoFunController::instance()->currentDoublePage().pages();
        QCOMPARE(pages.size(), 2);
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
        QVERIFY(AppTest::dropPictureOnMiddle(view, pages.last(), pictures + QStringLiteral("/urlaub2.jpg")));
        QVERIFY2(unasked.errors().isEmpty(), qPrintable(unasked.errors().join(QLatin1Char('\n'))));
        QCOMPARE(restoreCopyPhotos(), (QStringList{QStringLiteral("urlaub1.jpg"), QStringLiteral("urlaub2.jpg")}));

        // This run's copy holds the second photo and names the book's file.
        QString copy;
        const auto copyHoldsSecondPhoto = [&copy] {
            const QStringList copies = ETRecentFilesManager::instance()->backgroundFiles();
            copy = copies.isEmpty() ? QString() : copies.first();
            return !copy.isEmpty() && ZelkTest::readFile(copy).contains("urlaub2.jpg");
        };
        QTRY_VERIFY_WITH_TIMEOUT(copyHoldsSecondPhoto(), 20000);
        QVERIFY2(ZelkTest::readFile(copy).contains("restorecopyof=\"" + saved.toHtmlEscaped().toUtf8() + "\""),
                 ZelkTest::readFile(copy).left(400).constData());
        // No copy after this one, as after a crash right here: the background
        // save would otherwise copy the undone book over it at its next tick
        // (half a second in this test), which a slow machine reaches before
        // the copy is opened.
        ETConfigGeneral::instance()->setSaveInBackground(false);
        ETSaveInBackground::instance()->settingsChanged();
        QTRY_VERIFY_WITH_TIMEOUT(!ETSaveInBackground::instance()->outstandingJob(), 20000);
        QVERIFY(ZelkTest::readFile(copy).contains("urlaub2.jpg"));
        // Undone: the book is as saved, its file holds one photo.
        for (int step = 0; step < 5 && model->isDirty(); ++step)
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(restoreCopyPhotos(), QStringList{QStringLiteral("urlaub1.jpg")});
        QVERIFY(!model->isDirty());

        // The copy opened from the recent files.
        {
            ZelkScriptedRequester scripted;
            QAction* offered = restoreCopyRecentEntry(copy);
            QVERIFY(offered);
            offered->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        model = ETPhotoFunController::instance()->photoFunModel();
        QCOMPARE(model->fileInfo().absoluteFilePath(), saved);
        QCOMPARE(restoreCopyPhotos(), (QStringList{QStringLiteral("urlaub1.jpg"), QStringLiteral("urlaub2.jpg")}));
        QVERIFY(model->isDirty());
        QVERIFY2(ETRoot::mainWindow()->windowTitle().endsWith(QStringLiteral("Urlaub & Meer.qpt*")),
                 qPrintable(ETRoot::mainWindow()->windowTitle()));

        // Saved into the book's file, nothing asked.
        ZelkScriptedRequester scripted;
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(model->fileInfo().absoluteFilePath(), saved);
        QVERIFY(!model->isDirty());
        QVERIFY(ZelkTest::readFile(saved).contains("urlaub2.jpg"));
        QVERIFY(!ZelkTest::readFile(saved).contains("restorecopyof"));
        QVERIFY(QFileInfo(QDir::home().filePath(QStringLiteral("Urlaub & Meer_qpt-Dateien/urlaub2.jpg"))).isFile());
        QCOMPARE(restoreCopyRecentEntries().filter(copy).size(), 1);
    }

    // The copies of killed runs, offered at the start and answered either
    // way, outlive this run's background saves: this run writes its own
    // copy under another name, and each killed run's copy still opens from
    // the recent files as that run left it.
    void killedRunsCopiesOutliveThisRunsSaves_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("killedCopies");
        QTest::newRow("opened") << QStringLiteral("Öffnen") << QStringList{QStringLiteral("restore.qpt")};
        QTest::newRow("not opened") << QStringLiteral("Nicht öffnen") << QStringList{QStringLiteral("restore.qpt")};
        QTest::newRow("two killed runs") << QStringLiteral("Nicht öffnen")
                                         << QStringList{QStringLiteral("restore-2.qpt"), QStringLiteral("restore.qpt")};
    }

    void killedRunsCopiesOutliveThisRunsSaves()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, killedCopies);
        // As at a new start: the offer's and the background save's steps at
        // quit taken, no copy of this run's yet, no lock kept.
        for (ETQuitHandler* handler : ETQuitHandler::handlers()) {
            const QObject* object = dynamic_cast<QObject*>(handler);
            if (object == ETRestoreCopyOffer::instance() || object == ETSaveInBackground::instance())
                handler->quitHook();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!ETSaveInBackground::instance()->outstandingJob(), 20000);
        QStringList copies;
        for (const QString& name : killedCopies) {
            copies << leaveKilledRunsCopy(name);
            QVERIFY(!copies.constLast().isEmpty());
        }
        ETConfigGeneral::instance()->setSaveInBackground(true);
        ETSaveInBackground::instance()->setMinuteLength(100);
        ETSaveInBackground::instance()->settingsChanged();

        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::buttonText(answer);
            ETRestoreCopyOffer::instance()->offer();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            // The newest copy is asked about.
            QVERIFY2(scripted.lastRequest().text.contains(QDir::toNativeSeparators(copies.constLast())),
                     qPrintable(scripted.lastRequest().text));
        }
        QCoreApplication::processEvents();
        // The user works on a book in the editor meanwhile.
        QVERIFY(ETPhotoFunController::instance()->holdsProduct() || AppTest::startBookAtFirstSpread());

        // At least two of this run's copies written.
        const int before = m_savesRecorded;
        QTRY_VERIFY_WITH_TIMEOUT(m_savesRecorded >= before + 2, 20000);
        const QString own = ETRecentFilesManager::instance()->backgroundFiles().value(0);
        QVERIFY2(!copies.contains(own), qPrintable(own));
        for (const QString& copy : copies) {
            QVERIFY2(ZelkTest::readFile(copy) == m_killedCopy, qPrintable(copy));
            QVERIFY(ETRecentFilesManager::instance()->backgroundFiles().contains(copy));
        }
        ETConfigGeneral::instance()->setSaveInBackground(false);
        ETSaveInBackground::instance()->settingsChanged();
        QTRY_VERIFY_WITH_TIMEOUT(!ETSaveInBackground::instance()->outstandingJob(), 20000);

        // Each opens from "Datei > Zuletzt geöffnet" as the killed run's book.
        for (const QString& copy : copies) {
            {
                ZelkScriptedRequester scripted;
                AppTest::scriptLeavingEditor(scripted);
                QVERIFY(ETApplicationController::instance()->raiseHomePage());
            }
            ZelkScriptedRequester scripted;
            QAction* offered = restoreCopyRecentEntry(copy);
            QVERIFY2(offered, qPrintable(copy));
            offered->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
            QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->productType().name(), QStringLiteral("BKQ6"));
            QCOMPARE(restoreCopyPhotos(), QStringList{QStringLiteral("urlaub1.jpg")});
        }
    }

    // Two photos of one file name from two folders (two cameras'
    // "IMG_0001.jpg"), one on each page of a book never saved: the restore
    // copy keeps a file of each, and the book opened from it after a crash
    // shows each photo in its own frame, not one of them twice.
    void sameNamedPhotosKeepTheirOwnFilesInTheCopy()
    {
        const QString pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!pictures.isEmpty());
        const QString first = ZelkTest::makeTempDir(QStringLiteral("camera-a")) + QStringLiteral("/IMG_0001.jpg");
        const QString second = ZelkTest::makeTempDir(QStringLiteral("camera-b")) + QStringLiteral("/IMG_0001.jpg");
        QVERIFY(QFile::copy(pictures + QStringLiteral("/urlaub1.jpg"), first));
        QVERIFY(QFile::copy(pictures + QStringLiteral("/urlaub2.jpg"), second));
        QList<QByteArray> expected{ZelkTest::readFile(first), ZelkTest::readFile(second)};
        QVERIFY(!expected.first().isEmpty() && expected.first() != expected.last());
        std::sort(expected.begin(), expected.end());

        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
        }
        QVERIFY(AppTest::startBookAtFirstSpread());
        const ETPhotoFunPageList pages = ETPhotoFunController::instance()->currentDoublePage().pages();
        QCOMPARE(pages.size(), 2);
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
        {
            ZelkScriptedRequester unasked;
            QVERIFY(AppTest::dropPictureOnMiddle(view, pages.first(), first));
            QVERIFY(AppTest::dropPictureOnMiddle(view, pages.last(), second));
            QVERIFY2(unasked.errors().isEmpty(), qPrintable(unasked.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->usedImages().size(), 2);

        // The background save writes a copy of the book; the program ends
        // right after it, the book never saved.
        const int before = m_savesRecorded;
        ETConfigGeneral::instance()->setSaveInBackground(true);
        ETSaveInBackground::instance()->setMinuteLength(100);
        ETSaveInBackground::instance()->settingsChanged();
        QTRY_VERIFY_WITH_TIMEOUT(m_savesRecorded > before, 20000);
        ETConfigGeneral::instance()->setSaveInBackground(false);
        ETSaveInBackground::instance()->settingsChanged();
        QTRY_VERIFY_WITH_TIMEOUT(!ETSaveInBackground::instance()->outstandingJob(), 20000);
        const QString copy = ETRecentFilesManager::instance()->backgroundFiles().value(0);
        QVERIFY(ZelkTest::readFile(copy).contains("IMG_0001"));
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
        }

        // The camera cards are gone: the copy opened shows each photo in its
        // own frame from the copy's picture folder.
        QVERIFY(QFile::remove(first) && QFile::remove(second));
        {
            ZelkScriptedRequester scripted;
            QAction* offered = restoreCopyRecentEntry(copy);
            QVERIFY2(offered, qPrintable(copy));
            offered->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QList<QByteArray> shown;
        for (ETImage* image : ETPhotoFunController::instance()->photoFunModel()->usedImages())
            shown << ZelkTest::readFile(image->absoluteFilePath());
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, expected);
    }
};

ZELK_TEST_MAIN(TestRestoreCopyOfferedAtStart)
#include "tst_restorecopyofferedatstart.moc"
