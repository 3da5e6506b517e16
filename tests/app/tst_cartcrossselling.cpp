// The cart page's recommendations of the demo edition, as a user meets them
// in the main window: whatever "Weitere Highlights" and "Unser Tipp"
// recommend, their buttons lead to the start page, to the tab that offers
// the recommendation. The recommendations are drawn at random each time the
// cart page shows, so the page is shown many times. In a low window the
// recommendations scroll with their handle.
#include "AppTestSupport.h"
#include "ScrollBarLookSupport.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETCrossSellingRegistry.h"
#include "ETCrossSellingWidget.h"
#include "ETPlatformIndependent.h"
#include "ETProductGroup.h"
#include "ETProgramMode.h"
#include "ETPushButton.h"
#include "ETStartScreenController.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>

#include <algorithm>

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

    void cleanupTestCase()
    {
        ETCrossSellingRegistry::setRandomSource({});
        ETPlatformIndependent::setScreenWidthsOverride({});
    }

    // In a window lower than the recommendations, their box ("Weitere
    // Highlights", "Unser Tipp") scrolls with its handle: at the top the
    // handle is at the top and the groove beside it is drawn as light as a
    // plain scroll bar's (a dark groove reads as the handle, at the wrong
    // end); the mouse wheel moves the box's content up and the handle down.
    void recommendationsScrollWithTheirHandle()
    {
        m_window->resize(1600, 380);
        QVERIFY(crossSellingShowCart());
        auto* offers = m_window->findChild<QAbstractScrollArea*>(QStringLiteral("cartCrossSellingScrollArea"));
        auto* panel = m_window->findChild<ETCrossSellingWidget*>();
        QVERIFY(offers && panel);
        QTRY_VERIFY(panel->isVisible());
        const int panelTop = panel->mapTo(offers, QPoint()).y();
        const QString fault = ScrollBarLook::followsTheContent(
            offers, [&] { return panel->mapTo(offers, QPoint()).y() < panelTop; });
        AppTest::windowShot(QStringLiteral("cart-recommendations-scrolled"));
        m_window->resize(1600, 1000);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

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

    // "Weitere Highlights" leads to the products its headline names, also
    // when the drawn kind has no row of its own and is shown as the gifts
    // (a calendar drawn led to the calendars).
    void groupButtonLeadsToTheProductsItShows_data()
    {
        QTest::addColumn<int>("drawnKind");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("offeredThere");
        QTest::newRow("calendars drawn") << int(PRODUCT_GROUP_PRINTFUN) << QStringLiteral("Schöne Geschenke")
                                         << QStringLiteral("ZGE002");
        QTest::newRow("gifts drawn") << int(PRODUCT_GROUP_FUN) << QStringLiteral("Schöne Geschenke")
                                     << QStringLiteral("ZGE002");
        QTest::newRow("books drawn") << int(PRODUCT_GROUP_BOOK) << QStringLiteral("Ihre Digitalfotos als echtes Buch!")
                                     << QStringLiteral("BKQ6");
    }
    void groupButtonLeadsToTheProductsItShows()
    {
        QFETCH(int, drawnKind);
        QFETCH(QString, headline);
        QFETCH(QString, offeredThere);
        const int index = int(ETCrossSellingRegistry::instance()->kindCandidates({}, QString()).indexOf(drawnKind));
        QVERIFY2(index >= 0, "the demo offers a group of that kind");
        ETCrossSellingRegistry::setRandomSource([index](int low, int high) { return std::clamp(index, low, high); });
        QVERIFY(crossSellingShowCart());
        auto* panel = m_window->findChild<ETCrossSellingWidget*>();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible() && panel->groupButton()->isVisible());
        QVERIFY2(panel->groupHeadlineLabel()->text().contains(headline),
                 qPrintable(panel->groupHeadlineLabel()->text()));

        QSignalSpy raised(ETStartScreenController::instance(), &ETStartScreenController::productRequested);
        QTest::mouseClick(panel->groupButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
        QCOMPARE(raised.size(), 1);
        AppTest::windowShot(QStringLiteral("group-button-%1")
                                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        const QPair<int, int> shown(raised.at(0).at(0).toInt(), raised.at(0).at(1).toInt());
        QCOMPARE(shown, ETStartScreenController::instance()->productPosition(offeredThere));
        ETCrossSellingRegistry::setRandomSource({});
    }
};

ZELK_TEST_MAIN(TestCartCrossSelling)
#include "tst_cartcrossselling.moc"
