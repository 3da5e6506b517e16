// The first of two program runs in one home (the second is
// tst_recentprojects.cpp, which starts this class as its own process): a
// new user makes a mouse pad from the start page and saves it with
// "Datei" / "Speichern unter..."; the project heads the recent projects and
// the menu "Datei" / "Zuletzt geöffnet" offers it. Run alone, it checks
// that much in a home of its own.
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETProgramModeID.h"
#include "ETRecentFilesManager.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

class TestRecentProjectsFirstRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        QVERIFY(AppTest::startMainWindow());
    }

    void savedProjectHeadsTheRecentProjects()
    {
        QVERIFY(AppTest::showStartTab(1, 1));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("ZGE002: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);

        const QString folder = QDir::home().filePath(QStringLiteral("Projekte"));
        QVERIFY(QDir().mkpath(folder));
        const QString project = folder + QStringLiteral("/Mauspad.qpt");
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(project);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY(QFileInfo(project).isFile());
        QCOMPARE(ETRecentFilesManager::instance()->files().value(0), project);

        QAction* recent = AppTest::menuEntry(QStringLiteral("Datei"), QStringLiteral("Zuletzt geöffnet"));
        QVERIFY(recent && recent->menu());
        QCOMPARE(recent->menu()->actions().value(0)->text(), QStringLiteral("1 ") + project);
    }
};

ZELK_TEST_MAIN(TestRecentProjectsFirstRun)
#include "tst_recentprojectsfirstrun.moc"
