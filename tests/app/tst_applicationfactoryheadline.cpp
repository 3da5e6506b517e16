#include "ZelkTest.h"

#include "FactoryTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETApplicationController.h"
#include "ETApplicationFactory.h"
#include "ETConfigGeneral.h"
#include "ETHeadLineWidget.h"
#include "ETHeadlineController.h"
#include "ETProgramMode.h"
#include "ETRequesterController.h"
#include "ETRoot.h"

#include <QMenuBar>
#include <QStackedWidget>

// The main window of an edition that shows the headline bar on Linux and
// sells photo prints only, started with a photo show.
class TestApplicationFactoryHeadline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!FactoryTest::setUpResources(QStringLiteral("keyaccount_photoonly.xml"),
                                             QStringLiteral("appearance_headline.xml"))
                     .isEmpty());
        ETRequesterController::connectProgramSeams();
        ETConfigGeneral::instance()->setPhotoShowFolder(ZelkTest::makeTempDir(QStringLiteral("show")));
        ZelkScriptedRequester scripted;
        ETRoot::start(true);
        QCOMPARE(ETRoot::applicationFactory()->startStatus(), 0);
    }

    // The photo show shows the window once its viewer runs.
    void windowIsNotShownForAPhotoShow() { QVERIFY(!ETRoot::mainWindow()->isVisible()); }

    void headlineBarInsteadOfTheMenuBar()
    {
        QMainWindow* window = ETRoot::mainWindow();
        QVERIFY(!ETRoot::applicationFactory()->menuBar());
        QVERIFY(!window->findChild<QMenuBar*>());
        QVERIFY(window->menuWidget());
        QCOMPARE(window->menuWidget(), ETHeadlineController::instance()->headLineWidget());
        QVERIFY(ETHeadlineController::instance()->cartButton());
        // Without the menu bar no editor actions are switched by the modes.
        QVERIFY(ETProgramMode::editorActions().isEmpty());
    }

    void noEditorWithoutBooksCalendarsOrGifts()
    {
        ETApplicationController* application = ETApplicationController::instance();
        QStackedWidget* stack = application->modeStack();
        QCOMPARE(stack->count(), 4);
        QVERIFY(!application->programMode(ProgramModeEditor)->widget());
        // The mode's widget first: asking the prints page, made on demand,
        // for it puts the page in place of its placeholder.
        QWidget* prints = application->programMode(ProgramModeFoto)->widget();
        QCOMPARE(prints, stack->widget(2));
        QCOMPARE(application->programMode(ProgramModeCart)->widget(), stack->widget(3));
        // The headline's cart button is the cart's mode button.
        QCOMPARE(application->programMode(ProgramModeCart)->modeButton(),
                 static_cast<QAbstractButton*>(ETHeadlineController::instance()->cartButton()));
        QCOMPARE(application->currentModeID(), ProgramModeStartPage);
    }

    // A new photo book asked for in an edition that sells none: a warning,
    // no document, and the start page stays.
    void noPhotoBookWhereTheCatalogueHasNone()
    {
        ETApplicationController* application = ETApplicationController::instance();
        QCOMPARE(application->currentModeID(), ProgramModeStartPage);
        ZelkTest::MessageRecorder recorder;
        application->gotoFotoBookMode();
        QVERIFY(recorder.contains(QStringLiteral("Konnte Produkt nicht finden")));
        QCOMPARE(application->currentModeID(), ProgramModeStartPage);
        QVERIFY(!application->programMode(ProgramModeEditor)->widget());
    }
};

ZELK_TEST_MAIN(TestApplicationFactoryHeadline)
#include "tst_applicationfactoryheadline.moc"
