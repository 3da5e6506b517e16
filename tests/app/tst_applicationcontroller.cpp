/*
 * Drives the application controller singleton against a demo catalogue and a temporary copy of the
 * project fixtures. The controller, the cart, the undo stack and the recent files list live for
 * the whole process, so what one test leaves behind is seen by the next. init() restores only the
 * start page mode; tests that attach a controller, fill the cart or push an undo command take it
 * back out at their end. Boxes and file choices are answered by a ZelkScriptedRequester, whose
 * answers are queued before the call that asks. Qt Test runs the slots in declaration order, which
 * the quit test relies on.
 */
#include "ZelkTest.h"
#include "ZelkEditorCommandProbe.h"
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ETRequesterController.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationActionContext.h"
#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETController.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETProgramMode.h"
#include "ETQuitHandler.h"
#include "ETRecentFilesManager.h"
#include "ETUndoManager.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <QUndoStack>

#include <memory>

namespace {

// A mode controller that may refuse to be left.
class RefusingController : public ETController
{
public:
    RefusingController()
        : ETController(0, nullptr, "RefusingController")
    {
    }
    // Counts before answering, so a test can tell a refusal given here from a switch that was
    // stopped without asking.
    bool mayLeave(ETProgramModeID) override
    {
        ++asked;
        return allowLeave;
    }
    // Starts out refusing; the test flips it to let the same controller go on a second attempt.
    bool allowLeave = false;
    int asked = 0;
};

// Several handlers write to one list, so the order of its entries is the order in which the hooks
// ran.
class RecordingQuitHandler : public ETQuitHandler
{
public:
    RecordingQuitHandler(QStringList* log, const QString& name)
        : m_log(log)
        , m_name(name)
    {
    }
    void quitHook() override { m_log->append(m_name); }

private:
    // Not owned: the list has to outlive the last quitHook() call.
    QStringList* m_log;
    QString m_name;
};

} // namespace

// Switching program modes, forwarding commands, opening project files, the
// quality question and quitting.
class TestApplicationController : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Filled in initTestCase() with a copy of the fixtures, so loading works on files apart from
    // the originals.
    QString m_projects;
    // Cart lines are created from this picture through a raw pointer, so it has to outlive them.
    std::unique_ptr<ETImage> m_picture;

    ETApplicationController* controller() { return ETApplicationController::instance(); }

private slots:
    void initTestCase()
    {
        // The demo catalogue: the projects name its products.
        m_resources = AppTest::setUpDemoResources();
        // A failed check in initTestCase() makes Qt Test skip the test functions, which could not
        // run without the catalogue.
        QVERIFY(!m_resources.isEmpty());
        ETRequesterController::connectProgramSeams();
        ETApplicationActionContext::install();
        m_projects = ZelkTest::makeTempDir(QStringLiteral("projects"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("app/projects")), m_projects));
        const QString pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        // Any valid picture file will do: the quality tests look at the number of order lines and
        // their amounts, not at the image.
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QVERIFY(photo.save(pictures + QStringLiteral("/print.jpg")));
        m_picture = std::make_unique<ETImage>(QFileInfo(pictures + QStringLiteral("/print.jpg")));
    }

    void cleanupTestCase()
    {
        // The cart goes first, because its lines were made from the picture released next.
        ETOrderGroup::instance()->removeAll();
        m_picture.reset();
    }

    // Runs before each test and each data row. It also passes when the start page is already
    // current, since changeTo() returns true for the current mode.
    void init()
    {
        ZelkTest::failOnDeadConnections();
        QVERIFY(controller()->changeTo(ProgramModeStartPage));
    }

    void changeToTheCurrentModeSucceedsSilently()
    {
        QSignalSpy changed(controller(), &ETApplicationController::programModeChanged);
        QVERIFY(controller()->changeTo(ProgramModeStartPage));
        // The same spy covers both switches: 0 after the first and 1 after the second shows that
        // the signal belongs to the real change alone.
        QCOMPARE(changed.count(), 0);
        QVERIFY(controller()->changeTo(ProgramModeCart));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<ETProgramModeID>(), ProgramModeCart);
    }

    void noSwitchWhileChangesAreForbidden()
    {
        controller()->setModeChangeAllowed(false);
        QVERIFY(!controller()->changeTo(ProgramModeCart));
        QCOMPARE(controller()->currentModeID(), ProgramModeStartPage);
        // The permission is kept by the shared controller, so it has to be given back for the
        // switches in later tests.
        controller()->setModeChangeAllowed(true);
        QVERIFY(controller()->changeTo(ProgramModeCart));
    }

    void refusedLeaveKeepsEverything()
    {
        RefusingController refusing;
        ETProgramMode* dvd = controller()->programMode(ProgramModeDVD);
        dvd->setController(&refusing);
        QVERIFY(controller()->changeTo(ProgramModeDVD));
        QUndoStack* stack = ETUndoManager::instance()->undoStack();
        // Pushed only after entering the mode, because a successful switch leaves the stack clean.
        // The push moves the stack's index from 0 to 1, away from its clean state, and the stack
        // takes ownership of the command.
        stack->push(new QUndoCommand(QStringLiteral("change")));
        QVERIFY(!stack->isClean());
        QSignalSpy changed(controller(), &ETApplicationController::programModeChanged);
        // Both spies start after the DVD mode was entered, so they count only what the attempts to
        // leave it emit.
        QSignalSpy deactivated(dvd, &ETProgramMode::modeActivation);
        // The refusal has to come before any side effect: the mode, the unsaved undo state and
        // both signals are checked to be untouched.
        QVERIFY(!controller()->changeTo(ProgramModeStartPage));
        QCOMPARE(refusing.asked, 1);
        QCOMPARE(controller()->currentModeID(), ProgramModeDVD);
        QVERIFY(!stack->isClean());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(deactivated.count(), 0);
        refusing.allowLeave = true;
        QVERIFY(controller()->changeTo(ProgramModeStartPage));
        // Only the switch that went through resets the undo state, and the mode reports its
        // deactivation once, with false.
        QVERIFY(stack->isClean());
        QCOMPARE(deactivated.count(), 1);
        QCOMPARE(deactivated.first().first().toBool(), false);
        // The refusing controller is a local object, so the mode must drop its pointer before this
        // function returns.
        dvd->setController(nullptr);
        ETUndoManager::instance()->clearUndoStack();
    }

    void commandsReachTheCurrentController()
    {
        ETProgramMode* editor = controller()->programMode(ProgramModeEditor);
        editor->setController(ETPhotoFunController::instance());
        ZelkEditorCommandProbe probe;
        // The editor mode already has its controller here, but the start page is current. An empty
        // probe shows that commands follow the current mode, not whichever controller is attached.
        controller()->save();
        QVERIFY(probe.commands().isEmpty());
        QVERIFY(controller()->changeTo(ProgramModeEditor));
        controller()->save();
        controller()->undo();
        controller()->startAssistant();
        QCOMPARE(probe.commands(),
                 QStringList({QStringLiteral("save"), QStringLiteral("undo"), QStringLiteral("startAssistant")}));
        editor->setController(nullptr);
    }

    void projectNameGetsTheProjectSuffix_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("opened");
        // A name without a suffix gets one added: choosing "Album" puts the path of Album.qpt into
        // the recent files.
        QTest::newRow("Album is opened as Album.qpt") << "Album" << "Album.qpt";
        // A known suffix is kept, whatever its case. The recent files list then holds Album.QPD,
        // while the document's own file name already ends in qpt.
        QTest::newRow("Album.QPD keeps its name") << "Album.QPD" << "Album.QPD";
    }
    void projectNameGetsTheProjectSuffix()
    {
        QFETCH(QString, answer);
        QFETCH(QString, opened);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(m_projects + QLatin1Char('/') + answer);
        controller()->loadProjectFromFile();
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bitte wählen Sie ein Projekt"));
        QCOMPARE(controller()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        // The document saves under the project suffix whatever it was read from.
        QCOMPARE(model->fileInfo().completeBaseName(), QFileInfo(opened).completeBaseName());
        QCOMPARE(model->fileInfo().suffix().toLower(), QStringLiteral("qpt"));
        // The newest file comes first in the list. It is compared with the file really opened, not
        // with the name typed in the answer.
        QCOMPARE(ETRecentFilesManager::instance()->files().first(), QFileInfo(m_projects + QLatin1Char('/') + opened).absoluteFilePath());
        QVERIFY(scripted.errors().isEmpty());
    }

    void cancelledChoiceOpensNothing()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::cancel();
        // Has to exist before the call, since the message is logged while loading gives up.
        ZelkTest::MessageRecorder recorder;
        controller()->loadProjectFromFile();
        QVERIFY(recorder.contains(QStringLiteral("No Name given. Not Loaded")));
        QCOMPARE(controller()->currentModeID(), ProgramModeStartPage);
    }

    // The content of the project decides the mode: prints.qpt has the same suffix as Album.qpt,
    // yet it leads to the prints mode instead of the editor.
    void printsOrderEntersThePrintsMode()
    {
        controller()->loadProjectFromFile(QFileInfo(m_projects + QStringLiteral("/prints.qpt")));
        QCOMPARE(controller()->currentModeID(), ProgramModeFoto);
    }

    // The open command adds its own text only where loading did not explain
    // itself: a newer program or a product the catalogue does not have. A
    // damaged file gets the parser's box, an unknown format version its own.
    void unreadableProjectsShowOneBox_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("textStart");
        const QString newer = QStringLiteral("Die Datei konnte nicht geladen werden, weil sie mit einer neueren "
                                             "Softwareversion erzeugt wurde.");
        QTest::newRow("newer program") << "newer.qpt" << "Fotobuch laden" << newer;
        QTest::newRow("product not in the catalogue") << "mug.qpt" << "Fotobuch laden" << newer;
        QTest::newRow("unknown format version") << "empty.qpt" << "Fehler beim Öffnen"
                                                << "Unbekannte Formatsversion: 1. ";
        QTest::newRow("not well-formed") << "broken.qpt" << "Warnung" << "Die Datei ";
        QTest::newRow("not well-formed at its root") << "brokenstart.qpt" << "Warnung" << "Die Datei ";
        QTest::newRow("legacy suffix, not a PBF book") << "old.pbf" << "Warnung" << "Die Datei ";
        // A page count that is no count: refused as damaged, never opened
        // with its pages dropped.
        QTest::newRow("negative page count") << "negativepages.qpt" << "Fehler beim Öffnen"
                                             << "Die Projektdatei negativepages.qpt ist beschädigt";
        QTest::newRow("page count not a number") << "wordpages.qpt" << "Fehler beim Öffnen"
                                                 << "Die Projektdatei wordpages.qpt ist beschädigt";
    }
    void unreadableProjectsShowOneBox()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, textStart);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        controller()->loadProjectFromFile(QFileInfo(m_projects + QLatin1Char('/') + file));
        // Exactly one box: a second one from the open command, on top of the loader's own, would
        // make this 2.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, title);
        // Only the start is compared, because some of the expected texts are cut off before their
        // variable part.
        QVERIFY2(scripted.lastRequest().text.startsWith(textStart), qPrintable(scripted.lastRequest().text));
        QCOMPARE(controller()->currentModeID(), ProgramModeStartPage);
    }

    // The demo catalogue's 10 x 15 prints: premium 9397, standard 9011.
    void qualityQuestion_data()
    {
        // The columns entered and result hold product group values, 1 for premium and 128 for
        // standard; article is the print already lying in the cart, which belongs to the other
        // quality.
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("article");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("premiumAfter");
        QTest::addColumn<int>("standardAfter");
        // Premium (1) is entered with two standard lines in the cart. "Nein" leaves them alone, so
        // the result falls back to 128, with 0 premium and 2 standard lines.
        QTest::newRow("premium entered, standard kept") << 1 << 9011 << "Nein" << 128 << 0 << 2;
        // The same start, but agreeing moves both lines: the result stays 1, with 2 premium and 0
        // standard lines.
        QTest::newRow("premium entered, converted") << 1 << 9011 << "Ja zu meiner Premium-Qualität" << 1 << 2 << 0;
        QTest::newRow("standard entered, premium kept") << 128 << 9397 << "Premiumqualität" << 1 << 2 << 0;
        QTest::newRow("standard entered, converted") << 128 << 9397 << "Standardqualität" << 128 << 0 << 2;
    }
    void qualityQuestion()
    {
        QFETCH(int, entered);
        QFETCH(int, article);
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(int, premiumAfter);
        QFETCH(int, standardAfter);
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->removeAll();
        ETProductAbstract* print = ETProductRegistry::instance()->productById(article);
        QVERIFY(print);
        QVERIFY(cart->addItem(m_picture.get(), print, 1));
        // Two lines with amounts 1 and 3. The expected counts are lines, so they are 2 and not 4,
        // and the differing amounts show whether a move mixes them up.
        QVERIFY(cart->addItem(m_picture.get(), print, 3));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(answer);
        QCOMPARE(int(controller()->checkQualityChange(ETProductGroup(entered))), result);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        ETOrder* premium = cart->orderForProductType(1);
        ETOrder* standard = cart->orderForProductType(128);
        // Both orders have to exist, even the one left without lines, whose count is then 0.
        QVERIFY(premium && standard);
        QCOMPARE(premium->count(), premiumAfter);
        QCOMPARE(standard->count(), standardAfter);
        // The moved lines keep their amounts.
        ETOrder* filled = premiumAfter ? premium : standard;
        // The line added second is still the last one, so 3 shows that order and amount both
        // survived.
        QCOMPARE(filled->orderItems().last()->amount(), 3);
        QVERIFY(scripted.errors().isEmpty());
        cart->removeAll();
    }

    void noQuestionWithoutTheOtherQuality()
    {
        ZelkScriptedRequester scripted;
        ETOrderGroup::instance()->removeAll();
        // With an empty cart there is nothing to convert, so the entered group comes back
        // unchanged and no answer needs to be scripted.
        QCOMPARE(controller()->checkQualityChange(PRODUCT_GROUP_FOTO), PRODUCT_GROUP_FOTO);
        QCOMPARE(scripted.count(), 0);
    }

    // Last: it ends the event loop.
    void quitRunsHandlersRemovesFoldersThenQuits()
    {
        QStringList log;
        RecordingQuitHandler first(&log, QStringLiteral("first"));
        RecordingQuitHandler second(&log, QStringLiteral("second"));
        controller()->addQuitHandler(&first);
        controller()->addQuitHandler(&second);
        // The folders are created and given a file each, so that the removal has to cope with
        // folders that are not empty.
        const QStringList folders = {ETImageDiskHandlingPool::instance()->imageFolder(),
                                     ETImageDiskHandlingPool::instance()->thumbnailFolder(),
                                     ETConfigGeneral::instance()->userDataDirectory(QStringLiteral("image")),
                                     ETImageDiskHandlingPool::instance()->orderFolder().absolutePath()};
        for (const QString& folder : folders) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/picture.jpg"), "jpeg"));
        }
        // Quitting ends the application's event loop (and does nothing without one).
        QTimer::singleShot(0, controller(), &ETApplicationController::quitApplication);
        // A way out if quitting does not end the loop: after five seconds exec() returns 1 and the
        // comparison fails instead of the test hanging.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        // Compares the last two entries, which have to follow the order of registration.
        QCOMPARE(log.mid(log.size() - 2), QStringList({QStringLiteral("first"), QStringLiteral("second")}));
        for (const QString& folder : folders)
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    }
};

// The test class is declared in this source file, so the moc output is included below it, where
// the class is already known.
ZELK_TEST_MAIN(TestApplicationController)
#include "tst_applicationcontroller.moc"
