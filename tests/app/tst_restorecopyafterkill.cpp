// A killed program's work comes back from its restore copy. The first run
// (tst_restorecopyfirstrun.cpp, this test program's own process in this
// home) switches on the background save, drops a photo on a new photo book
// and is killed once the restore copy holds it; the book was never saved.
// Started again here in the same home, the program offers the restore copy
// in the menu "Datei" / "Zuletzt geöffnet" below the recent projects, and
// choosing it opens the book with the photo. With ZELK_SCREENSHOTS set the
// menu is saved there.
#include "AppTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETApplicationController.h"
#include "ETEnumRegistryTypes.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETRecentFilesManager.h"
#include "ETRoot.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>


class TestRestoreCopyAfterKill : public QObject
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

        // The next start.
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void restoreCopyIsOfferedAndOpens()
    {
        QAction* recent = AppTest::menuEntry(QStringLiteral("Datei"), QStringLiteral("Zuletzt geöffnet"));
        QVERIFY(recent && recent->isVisible() && recent->isEnabled() && recent->menu());
        QMenu* menu = recent->menu();

        // As the user sees it: "Datei" open (which fills the recent files
        // afresh), the recent files beside it.
        QMenu* file = ETRoot::applicationFactory()->menuBar()->actions().first()->menu();
        file->popup(ETRoot::mainWindow()->mapToGlobal(QPoint(0, 20)));
        menu->popup(file->geometry().topRight());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(ZelkTest::shot(menu, QStringLiteral("restore-copy-offered")));
        QAction* offered = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("- ") + m_restore)
                offered = action;
        }
        QVERIFY2(offered, qPrintable(QStringLiteral("not offered: %1").arg(m_restore)));
        menu->hide();
        file->hide();

        offered->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        // The killed run's book, which had no file yet: it has none, and
        // what it holds is saved nowhere yet.
        QVERIFY(model->fileInfo().filePath().isEmpty());
        QVERIFY(model->isDirty());
        QCOMPARE(model->productType().name(), QStringLiteral("BKQ6"));
        QStringList photos;
        for (ETImage* image : model->usedImages()) {
            QVERIFY(QFileInfo(image->absoluteFilePath()).isFile());
            photos << image->fileInfo().fileName();
        }
        QCOMPARE(photos, QStringList{QStringLiteral("urlaub1.jpg")});
        AppTest::windowShot(QStringLiteral("restore-copy-opened"));
    }
};

ZELK_TEST_MAIN(TestRestoreCopyAfterKill)
#include "tst_restorecopyafterkill.moc"
