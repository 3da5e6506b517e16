// The first of two program runs in one home (the second is
// tst_restorecopyafterkill.cpp, which starts this class as its own process
// and kills it): a user switches on "Speichern von AutoWiederherstellungsinfo"
// in the options (page "Verzeichnisse", every 2 minutes, into a folder of
// their own), starts a photo book and drops a photo on it. At each interval
// the restore copy "restore.qpt" in that folder is written again, and the
// list of background saves names it. A minute lasts a few hundred
// milliseconds here. Run alone, it checks that much in a home of its own;
// with ZELK_RESTORE_WAIT_FOR_KILL set it then waits to be killed.
#include "AppTestSupport.h"
#include "PreferencesDialogSupport.h"
#include "ZelkTest.h"

#include "../config/PreferenceTestSupport.h"
#include "ETConfigGeneral.h"
#include "ETEnumRegistryTypes.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPreferencesGeneral.h"
#include "ETRecentFilesManager.h"
#include "ETSaveInBackground.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>

#include <cstdio>

namespace {

// One minute of the background save's interval, in milliseconds.
constexpr int RestoreFirstRunMinute = 250;

ETGraphicsPagesView* restoreFirstRunView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

} // namespace

class TestRestoreCopyFirstRun : public QObject
{
    Q_OBJECT

    QString m_pictures;

private slots:
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        PreferenceTestSupport::askNothingAtStart();
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
        ETSaveInBackground::instance()->setMinuteLength(RestoreFirstRunMinute);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void restoreCopyIsWrittenAtItsInterval()
    {
        const QString folder = QDir::home().filePath(QStringLiteral("Wiederherstellung"));
        const QString restore = folder + QStringLiteral("/restore.qpt");
        const QString failure = PreferencesDialogTest::run(QStringLiteral("Verzeichnisse"), [&](QWidget* widget) {
            auto* page = qobject_cast<ETPreferencesGeneral*>(widget);
            if (!page)
                return;
            if (!page->saveInBackgroundBox()->isChecked())
                PreferencesDialogTest::clickIndicator(page->saveInBackgroundBox());
            page->intervalBox()->setFocus();
            QTest::keyClick(page->intervalBox(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(page->intervalBox(), QStringLiteral("2"));
            PreferencesDialogTest::type(page->recoveryFolderField(), folder);
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(ETConfigGeneral::instance()->saveInBackground());
        QCOMPARE(ETConfigGeneral::instance()->saveInBackgroundValue(), 2);
        QCOMPARE(ETConfigGeneral::instance()->saveInBackgroundFolder(), folder);

        // A new book: a copy of it is written while the user looks at it.
        QVERIFY(AppTest::startBookAtFirstSpread());
        ETSaveInBackground* saver = ETSaveInBackground::instance();
        QVERIFY(saver->isTimerActive());
        QCOMPARE(saver->timerInterval(), 2 * RestoreFirstRunMinute);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(restore).isFile(), 20000);
        QVERIFY(!ZelkTest::readFile(restore).contains("urlaub1.jpg"));

        // A photo dropped on the spread shown: the next copies hold it,
        // without a move to another spread.
        ETPhotoFunPage* left = ETPhotoFunController::instance()->currentDoublePage().pages().at(0);
        QVERIFY(AppTest::dropPictureOnMiddle(restoreFirstRunView(), left, m_pictures + QStringLiteral("/urlaub1.jpg")));
        QCOMPARE(left->areas().filterByType(IMAGEAREA).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(ZelkTest::readFile(restore).contains("urlaub1.jpg"), 20000);
        QTRY_VERIFY(QFileInfo(folder + QStringLiteral("/restore_qpt-Dateien/urlaub1.jpg")).isFile());
        // And again at the next interval, the user doing nothing meanwhile.
        const QDateTime written = QFileInfo(restore).lastModified();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(restore).lastModified() > written, 20000);
        // The user's own project is untouched: it has no file yet.
        QVERIFY(!ETPhotoFunController::instance()->photoFunModel()->fileInfo().exists());
        QVERIFY(ETPhotoFunController::instance()->photoFunModel()->isDirty());
        // Recorded among the background saves, in the settings store.
        QTRY_COMPARE(ETRecentFilesManager::instance()->backgroundFiles(), QStringList{restore});
        QCOMPARE(PreferenceTestSupport::stored(QStringLiteral("recent.file.saveinbackground0")).toString(), restore);
    }

    // Started by the second run: the program stays as it is until killed.
    void waitForTheKill()
    {
        if (qEnvironmentVariableIsEmpty("ZELK_RESTORE_WAIT_FOR_KILL"))
            return;
        std::fprintf(stdout, "restore copy written, waiting for the kill\n");
        std::fflush(stdout);
        QTest::qWait(120000);
        QFAIL("not killed");
    }
};

ZELK_TEST_MAIN(TestRestoreCopyFirstRun)
#include "tst_restorecopyfirstrun.moc"
