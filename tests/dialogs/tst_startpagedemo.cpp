// The demo edition's start page: its layout file builds the start screen
// with every product of the shipped catalogue shown, and its help pages
// exist. With ZELK_SCREENSHOTS set, the page is saved there as
// "startpage-demo.png" (and, under X, the screen as "startpage-demo-xvfb.png").
#include "ZelkTestShots.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETPushButton.h"
#include "ETStartPageFactory.h"
#include "ETStartPageWidget.h"
#include "ETStartScreen.h"
#include "ETStartScreenActionBrowse.h"
#include "ETStartScreenButton.h"
#include "ETStartScreenController.h"
#include "ETStartScreenInfoLabel.h"
#include "ETStartScreenSideWidget.h"
#include "ETStartScreenTabWidget.h"
#include "StartScreenTestSupport.h"
#include "ZelkScriptedRequester.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>

using StartScreenTestSupport::RecordingApplication;

namespace {

// Puts a real QStackedWidget behind modeStack(), so the page built in initTestCase() and the
// window shown in screenshot() can share one stack.
class StackApplication : public RecordingApplication
{
public:
    QStackedWidget stack;
    // The override is const but has to hand out a stack that callers may change, so constness is
    // cast away. The application object itself is not created const, which keeps this legal. The
    // stack is a member, so the pointer is valid only as long as the application lives and must
    // not be deleted by a caller.
    QStackedWidget* modeStack() const override { return const_cast<QStackedWidget*>(&stack); }
};

} // namespace

class TestStartPageDemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<StackApplication> m_application;

private slots:
    // The order matters: the resources come before the first look at the catalogue, and the
    // application exists before the page is built. The later tests use the page built here and do
    // not build their own.
    void initTestCase()
    {
        QVERIFY(WidgetTestSupport::useShippedResources());
        QVERIFY(!ETProductRegistry::instance()->allProducts().isEmpty());
        m_application = std::make_unique<StackApplication>();
        // Has to exist before the build, so that a question asked while building is recorded. The
        // empty list afterwards shows that the build ran without asking.
        ZelkScriptedRequester scripted;
        QCOMPARE(ETStartPageFactory::instance()->buildStartPage(), 0);
        QVERIFY(scripted.requests().isEmpty());
    }

    void everyProductShown()
    {
        auto* screen = qobject_cast<ETStartScreen*>(ETStartPageFactory::instance()->startPageWidget()->content());
        QVERIFY(screen);
        QCOMPARE(screen->tabRows().size(), 3);
        // The lower limit also gives the loops below something to check; with an empty list they
        // would pass without testing a button.
        QVERIFY(screen->startButtons().size() >= 9);
        // isHidden() reads the button's own flag, so the check works although the window has not
        // been shown yet. On failure the message is the info text with the button's index, which
        // names the product.
        for (ETPushButton* button : screen->startButtons()) {
            QVERIFY2(!button->isHidden(), qPrintable(screen->infoLabel()->texts().value(button->index())));
            QVERIFY(button->width() >= 100);
        }
        // The controller is asked here, not the buttons. The plain character pointer doubles as
        // the failure message.
        for (const char* id : {"BKQ6", "BKQ7", "BKQ8", "BKQ13", "YRQ8", "YRQ9", "ZGE001", "ZGE011", "ZGE012", "ZGE002",
                               "30x40QV", "premiumfoto", "foto", "poster", "dvd"})
            QVERIFY2(ETStartScreenController::instance()->hasProduct(QString::fromLatin1(id)), id);
        // The help pages the info products name are shipped.
        for (ETPushButton* button : screen->startButtons()) {
            // Products with another kind of action are skipped. An address that is not a local
            // file gives an empty path and therefore fails.
            if (auto* browse = qobject_cast<ETStartScreenActionBrowse*>(screen->actionOf(button)))
                QVERIFY2(QFileInfo(browse->address().toLocalFile()).isFile(), qPrintable(browse->address().toString()));
        }
    }

    void screenshot()
    {
        QStackedWidget& stack = m_application->stack;
        stack.setWindowTitle(QStringLiteral("zelk"));
        stack.resize(1280, 1024);
        auto* screen = qobject_cast<ETStartScreen*>(ETStartPageFactory::instance()->startPageWidget()->content());
        ETPushButton* first = screen->startButtons().first();
        // The hover state is set before the window is grabbed, so the saved picture includes it.
        // The matching leave event is at the end of the test.
        WidgetTestSupport::sendEnter(first);
        stack.show();
        QCoreApplication::processEvents();
        const QImage shown = WidgetTestSupport::grabbed(&stack);
        const QString folder = ZelkTest::screenshotFolder();
        // Without a folder the page is still shown and rendered, but no picture is written.
        if (!folder.isEmpty()) {
            QVERIFY(shown.save(folder + QStringLiteral("/startpage-demo.png")));
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                // The grab below takes the whole screen, window id 0, so the window goes to the
                // corner first and the wait gives the X server time to draw it.
                stack.move(0, 0);
                QTest::qWait(300);
                QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(folder +
                                                                            QStringLiteral("/startpage-demo-xvfb.png")));
                // Switches to the second side, index 1, and saves one more screen picture.
                screen->sideColumn()->button(1)->click();
                QTest::qWait(200);
                QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(folder +
                                                                            QStringLiteral("/startpage-demo-side2.png")));
            }
        }
        WidgetTestSupport::sendLeave(first);
        stack.hide();
    }

    // A widget has to be destroyed while the QApplication still exists, so the stack goes here and
    // does not wait for the test object's destructor.
    void cleanupTestCase() { m_application.reset(); }
};

ZELK_TEST_MAIN(TestStartPageDemo)
#include "tst_startpagedemo.moc"
