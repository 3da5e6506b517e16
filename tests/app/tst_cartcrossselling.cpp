// The cart page's recommendations of the demo edition, as a user meets them
// in the main window: whatever "Weitere Highlights" and "Unser Tipp"
// recommend, their buttons lead to the start page, to the tab that offers
// the recommendation. The recommendations are drawn at random each time the
// cart page shows, so the page is shown many times.
#include "AppTestSupport.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETCrossSellingWidget.h"
#include "ETPlatformIndependent.h"
#include "ETProgramMode.h"
#include "ETPushButton.h"
#include "ETStartScreenController.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QSignalSpy>

namespace {

bool crossSellingShowCart()
{
    ETApplicationController* application = ETApplicationController::instance();
    ETProgramMode* page = application->programMode(ProgramModeCart);
    if (page && page->modeButton() && page->modeButton()->isVisible())
        QTest::mouseClick(page->modeButton(), Qt::LeftButton);
    else
        application->changeTo(ProgramModeCart);
    QCoreApplication::processEvents();
    return application->currentModeID() == ProgramModeCart;
}

} // namespace

class TestCartCrossSelling : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(!AppTest::setUpDemoResources().isEmpty());
        // A screen wide enough for the recommendations and their tips.
        ETPlatformIndependent::setScreenWidthsOverride({1600});
        m_window = AppTest::startMainWindow();
        QVERIFY(m_window);
        m_window->resize(1600, 1000);
    }

    void cleanupTestCase() { ETPlatformIndependent::setScreenWidthsOverride({}); }

    void buttonsLeadToTheStartPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Weitere Highlights") << QStringLiteral("groupButton");
        QTest::newRow("Unser Tipp") << QStringLiteral("productButton");
    }
    void buttonsLeadToTheStartPage()
    {
        QFETCH(QString, button);
        ETApplicationController* application = ETApplicationController::instance();
        for (int shown = 0; shown < 30; ++shown) {
            QVERIFY(crossSellingShowCart());
            auto* panel = m_window->findChild<ETCrossSellingWidget*>();
            QVERIFY(panel && panel->isVisible());
            auto* pushed = panel->findChild<ETPushButton*>(button);
            QVERIFY(pushed);
            QTRY_VERIFY(pushed->isVisible());
            if (shown == 0)
                AppTest::windowShot(QStringLiteral("cart-recommendations"));
            QSignalSpy raised(ETStartScreenController::instance(), &ETStartScreenController::productRequested);
            QTest::mouseClick(pushed, Qt::LeftButton);
            QCoreApplication::processEvents();
            QVERIFY2(application->currentModeID() == ProgramModeStartPage,
                     qPrintable(QStringLiteral("shown %1 times").arg(shown + 1)));
            QCOMPARE(raised.size(), 1);
        }
    }
};

ZELK_TEST_MAIN(TestCartCrossSelling)
#include "tst_cartcrossselling.moc"
