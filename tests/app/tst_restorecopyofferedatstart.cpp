// A killed program's work is offered at the next start. The first run
// (tst_restorecopyfirstrun.cpp, this test program's own process in this
// home) switches on the background save, drops a photo on a new photo book
// and is killed once the restore copy holds it; the book was never saved.
// Started again here in the same home, the start's offers (after the saved
// cart's) ask whether to open the restore copy the killed run left, and
// "Öffnen" opens the book with the photo. Asked once: the copy open now,
// or a copy of a run that quit, is not offered. With ZELK_SCREENSHOTS set
// the question's window is saved there.
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETEnumRegistryTypes.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETProjectFileLock.h"
#include "ETRecentFilesManager.h"
#include "ETRestoreCopyOffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>


class TestRestoreCopyOfferedAtStart : public QObject
{
    Q_OBJECT

    QString m_restore;

private slots:
    void initTestCase()
    {
        // The first run, killed as soon as its restore copy holds the photo.
        QString error;
        m_restore = AppTest::killRunAfterItsRestoreCopy(&error);
        QVERIFY2(!m_restore.isEmpty(), qPrintable(error));
        // The killed run's lock is still there: it never quit.
        QVERIFY(QFileInfo::exists(ETProjectFileLock::lockFileName(QFileInfo(m_restore))));

        // The next start.
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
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
        QCOMPARE(model->fileInfo().absoluteFilePath(), m_restore);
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
        const QString quit = QFileInfo(m_restore).absolutePath() + QStringLiteral("/restore-2.qpt");
        QVERIFY(QFile::copy(m_restore, quit));
        ETRecentFilesManager::instance()->addBackgroundFile(quit);
        ZelkScriptedRequester scripted;
        ETRestoreCopyOffer::instance()->offer();
        QCOMPARE(scripted.count(), 0);
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->fileInfo().absoluteFilePath(), m_restore);
    }
};

ZELK_TEST_MAIN(TestRestoreCopyOfferedAtStart)
#include "tst_restorecopyofferedatstart.moc"
