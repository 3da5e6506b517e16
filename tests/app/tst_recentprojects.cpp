// Recent projects after a restart: the program runs once in this test's
// home as its own process (tst_recentprojectsfirstrun.cpp: a mouse pad made
// and saved), then starts again here in the same home and offers that
// project by clicks alone: in the menu "Datei" / "Zuletzt geöffnet", and on
// the start page's "Projekt öffnen", whose dialog lists it before the file
// chooser.
// With ZELK_SCREENSHOTS set, the menu and the dialog are saved there.
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETApplicationController.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETRoot.h"
#include "ETRecentFilesDialog.h"
#include "ETShowRecentFileButton.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

namespace {

void recentProjectsScreenshot(QWidget* widget, const QString& name)
{
    QVERIFY(ZelkTest::shot(widget, name));
}

} // namespace

class TestRecentProjects : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_project;

    // Back to the start page, the project left out of the cart.
    void leaveTheEditor()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QVERIFY(AppTest::showStartTab(0, 1));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase()
    {
        // The first run: this test program's own process in this home.
        QProcess first;
        AppTest::setUpRunInThisHome(&first, QStringLiteral("recentprojectsfirstrun"));
        first.start();
        QVERIFY(first.waitForFinished(240000));
        const QByteArray output = first.readAll();
        QVERIFY2(first.exitStatus() == QProcess::NormalExit && first.exitCode() == 0, output.right(4000).constData());
        m_project = QDir::home().filePath(QStringLiteral("Projekte/Mauspad.qpt"));
        QVERIFY(QFileInfo(m_project).isFile());

        // The second start.
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        m_window = AppTest::startMainWindow();
        QVERIFY(m_window);
    }

    void fileMenuOffersTheProject()
    {
        QAction* recent = AppTest::menuEntry(QStringLiteral("Datei"), QStringLiteral("Zuletzt geöffnet"));
        QVERIFY(recent && recent->isVisible() && recent->isEnabled() && recent->menu());
        QMenu* menu = recent->menu();

        // As the user sees it: "Datei" open, the recent projects beside it.
        QMenu* file = ETRoot::applicationFactory()->menuBar()->actions().first()->menu();
        file->popup(m_window->mapToGlobal(QPoint(0, 20)));
        menu->popup(file->geometry().topRight());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        recentProjectsScreenshot(file, QStringLiteral("recent-file-menu"));
        recentProjectsScreenshot(menu, QStringLiteral("recent-menu"));
        QAction* entry = menu->actions().value(0);
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("1 ") + m_project);
        // The last entry opens the file chooser.
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("Öffnen"));
        menu->hide();
        file->hide();

        entry->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->fileInfo().absoluteFilePath(), m_project);
        leaveTheEditor();
    }

    void startPageOffersTheProject()
    {
        ZelkScriptedRequester scripted;
        QStringList offered;
        scripted.setOnDialog([&](QDialog* dialog) {
            auto* recent = qobject_cast<ETRecentFilesDialog*>(dialog);
            QVERIFY(recent);
            for (ETShowRecentFileButton* button : recent->fileButtons())
                offered << button->text();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            recentProjectsScreenshot(dialog, QStringLiteral("recent-dialog"));
        });
        // The project's button opens it.
        scripted << ZelkScriptedRequester::Answer::buttonText(m_project);
        QVERIFY(AppTest::showStartTab(0, 1));
        QVERIFY(AppTest::clickShownTile(QStringLiteral(": ")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(offered, QStringList({m_project}));
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Projekt öffnen"));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->fileInfo().absoluteFilePath(), m_project);
        leaveTheEditor();
    }

    // "Anderes Projekt öffnen..." leads to the file chooser.
    void otherProjectsThroughTheFileChooser()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anderes Projekt öffnen..."))
                 << ZelkScriptedRequester::Answer::file(m_project);
        QVERIFY(AppTest::clickShownTile(QStringLiteral(": ")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.lastRequest().kind, ZelkScriptedRequester::Request::OpenFile);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->fileInfo().absoluteFilePath(), m_project);
        leaveTheEditor();
    }
};

ZELK_TEST_MAIN(TestRecentProjects)
#include "tst_recentprojects.moc"
