// Two running copies of the program and one project. A mouse pad is saved
// here; then the program itself (bin/zelk) is started with the project, as
// a second start from the file manager does, and holds it open. Opening the
// project here again (from "Datei > Zuletzt geöffnet", or as a start with
// the file does) asks first: "Abbrechen" leaves it, "Schreibgeschützt
// öffnen" opens it read-only, and saving it then says why it cannot be
// saved there and asks for another name, refusing the project's own; the
// project's file stays as the other copy has it. Once the other copy was
// killed, its lock is taken over: the project opens and saves here without
// a word. The question is saved as a picture when ZELK_SCREENSHOTS names a
// folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "PreferencesDialogSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "../config/PreferenceTestSupport.h"
#include "ETApplicationController.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETProgramStartHandler.h"
#include "ETProjectFileLock.h"
#include "ETRoot.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>

#include <csignal>
#include <memory>

namespace {

ETPhotoFunModel* twoCopiesDocument()
{
    return ETPhotoFunController::instance()->photoFunModel();
}

// Back to the start page, the product left out of the cart.
bool twoCopiesLeaveTheEditor()
{
    if (ETApplicationController::instance()->currentModeID() != ProgramModeEditor)
        return true;
    ZelkScriptedRequester scripted;
    AppTest::scriptLeavingEditor(scripted);
    return AppTest::showStartTab(0, 1) && scripted.errors().isEmpty();
}

} // namespace

class TestTwoCopiesOneProject : public QObject
{
    Q_OBJECT

    QString m_resources;
    QString m_project;
    QByteArray m_saved;
    std::unique_ptr<QProcess> m_other;

    // Opens the project the way named: its entry of "Datei > Zuletzt
    // geöffnet", or as the program opens a file it is started with.
    bool openProject(const QString& way)
    {
        if (way == QLatin1String("start")) {
            ETProgramStartHandler::instance()->handleArguments({m_project});
            const bool opened = ETProgramStartHandler::instance()->start();
            QCoreApplication::processEvents();
            return opened;
        }
        QAction* recent = AppTest::menuEntry(QStringLiteral("Datei"), QStringLiteral("Zuletzt geöffnet"));
        if (!recent || !recent->menu())
            return false;
        emit recent->menu()->aboutToShow();
        for (QAction* entry : recent->menu()->actions()) {
            if (entry->text().endsWith(QLatin1Char(' ') + m_project)) {
                entry->trigger();
                QCoreApplication::processEvents();
                return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(m_resources));
        PreferenceTestSupport::askNothingAtStart();
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));

        // A mouse pad saved as a project; this copy holds it while it is open.
        QVERIFY(AppTest::showStartTab(1, 1));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("ZGE002: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        const QString folder = QDir::home().filePath(QStringLiteral("Projekte"));
        QVERIFY(QDir().mkpath(folder));
        m_project = folder + QStringLiteral("/Mauspad.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(m_project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY(QFileInfo(m_project).isFile());
        const QString lockFile = ETProjectFileLock::lockFileName(QFileInfo(m_project));
        QVERIFY(QFileInfo::exists(lockFile));
        QVERIFY(twoCopiesLeaveTheEditor());
        QVERIFY(!QFileInfo::exists(lockFile));
        m_saved = ZelkTest::readFile(m_project);

        // The other copy: the program started with the project.
        m_other = std::make_unique<QProcess>();
        AppTest::setUpProgramProcess(m_other.get(), {QStringLiteral("-R"), m_resources, m_project});
        m_other->setProcessChannelMode(QProcess::ForwardedChannels);
        m_other->start();
        QVERIFY(m_other->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(ETProjectFileLock::isHeldElsewhere(QFileInfo(m_project)), 240000);
    }

    void cleanupTestCase()
    {
        if (m_other && m_other->state() != QProcess::NotRunning) {
            m_other->kill();
            m_other->waitForFinished(30000);
        }
    }

    void secondOpenAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        QTest::newRow("recent files, Abbrechen") << "recent" << "Abbrechen";
        QTest::newRow("start with the file, Abbrechen") << "start" << "Abbrechen";
        QTest::newRow("recent files, read-only") << "recent" << "Schreibgeschützt öffnen";
        QTest::newRow("start with the file, read-only") << "start" << "Schreibgeschützt öffnen";
    }
    void secondOpenAsksFirst()
    {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        QVERIFY(twoCopiesLeaveTheEditor());
        const bool readOnly = answer != QLatin1String("Abbrechen");
        {
            PreferencesDialogTest::ShownBoxes scripted(QStringLiteral("two-copies-question"));
            scripted << ZelkScriptedRequester::Answer::buttonText(answer);
            QVERIFY(openProject(way));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            const ZelkScriptedRequester::Request asked = scripted.lastRequest();
            QCOMPARE(asked.title, QStringLiteral("Projekt bereits geöffnet"));
            QVERIFY2(asked.text.contains(QStringLiteral("ist bereits in einem anderen Fenster dieses Programms geöffnet"))
                         && asked.text.contains(m_project),
                     qPrintable(asked.text));
            QCOMPARE(asked.buttonTexts, (QStringList{QStringLiteral("Schreibgeschützt öffnen"), QStringLiteral("Abbrechen")}));
        }
        if (!readOnly) {
            QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
            return;
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* model = twoCopiesDocument();
        QCOMPARE(model->fileInfo().absoluteFilePath(), m_project);
        QVERIFY(model->isFileReadOnly());
        QVERIFY2(ETRoot::mainWindow()->windowTitle().contains(QStringLiteral("Mauspad.qpt (schreibgeschützt)")),
                 qPrintable(ETRoot::mainWindow()->windowTitle()));
        AppTest::windowShot(QStringLiteral("two-copies-read-only-") + way);
    }

    // "Speichern" of the project opened read-only: told, then asked for
    // another name; the project's own name is refused.
    void readOnlyProjectIsSavedUnderAnotherName()
    {
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QVERIFY(twoCopiesDocument()->isFileReadOnly());
        twoCopiesDocument()->setDirty();
        const QString copy = QFileInfo(m_project).absolutePath() + QStringLiteral("/Mauspad-Kopie.qpt");
        PreferencesDialogTest::ShownBoxes scripted(QStringLiteral("two-copies-save"));
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::file(m_project)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::file(copy);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        const QList<ZelkScriptedRequester::Request> asked = scripted.requests();
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked.at(0).title, QStringLiteral("Projekt bereits geöffnet"));
        QVERIFY2(asked.at(0).text.contains(QStringLiteral("kann hier nicht gespeichert werden")), qPrintable(asked.at(0).text));
        QCOMPARE(asked.at(1).kind, ZelkScriptedRequester::Request::SaveFile);
        QCOMPARE(asked.at(2).title, QStringLiteral("Projekt bereits geöffnet"));
        QCOMPARE(asked.at(3).kind, ZelkScriptedRequester::Request::SaveFile);
        // The other copy's file is untouched; the copy is this copy's now.
        QCOMPARE(ZelkTest::readFile(m_project), m_saved);
        QVERIFY(QFileInfo(copy).isFile());
        ETPhotoFunModel* model = twoCopiesDocument();
        QCOMPARE(model->fileInfo().absoluteFilePath(), copy);
        QVERIFY(!model->isFileReadOnly());
        QVERIFY(model->projectLock() && model->projectLock()->isLocked());
        QVERIFY(!ETRoot::mainWindow()->windowTitle().contains(QStringLiteral("schreibgeschützt")));
    }

    // A copy killed with the project open leaves its lock behind: the next
    // open takes it over without a question, and saving writes the file.
    void killedCopysLockIsTakenOver()
    {
        QVERIFY(twoCopiesLeaveTheEditor());
        QCOMPARE(::kill(m_other->processId(), SIGKILL), 0);
        QVERIFY(m_other->waitForFinished(30000));
        QVERIFY(QFileInfo::exists(ETProjectFileLock::lockFileName(QFileInfo(m_project))));
        ZelkScriptedRequester scripted;
        QVERIFY(openProject(QStringLiteral("recent")));
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* model = twoCopiesDocument();
        QCOMPARE(model->fileInfo().absoluteFilePath(), m_project);
        QVERIFY(!model->isFileReadOnly());
        model->setDirty();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 0);
        QVERIFY(!model->isDirty());
    }
};

ZELK_TEST_MAIN(TestTwoCopiesOneProject)
#include "tst_twocopiesoneproject.moc"
