// The cart page's money as a user meets it in the main window of the demo
// edition, at the size the program comes up with where no window manager
// maximises it (1024 × 700, on a screen 1024 wide): a photo book, then also a desk calendar of
// another key account, put into the cart from the editor. For every order
// way the total equals the sum of the orders' bill totals ("Gesamtpreis:",
// which hold the pay method's fee), and the chosen way's label the
// handling fees that the bills add; a way whose prices the shop sets shows
// none. The
// window keeps its size as the cart fills, the online column stays where it
// is whichever way is chosen, and no bill heading breaks inside a word.
// Screenshots of each way when ZELK_SCREENSHOTS names a folder.
#include "ZelkTestShots.h"
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETPlatformIndependent.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QTextDocument>

namespace {

void cartTotalsShot(const QString& name)
{
    ZelkTest::shot(ETRoot::mainWindow(), name);
}

} // namespace

class TestCartPageTotals : public QObject
{
    Q_OBJECT

    QStringList m_pictures;
    QSize m_startSize;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        // The screen of such a program: its cart page shows the offers'
        // column with its tips.
        ETPlatformIndependent::setScreenWidthsOverride({1024});
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1024, 700), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCoreApplication::processEvents();
        m_startSize = ETRoot::mainWindow()->size();
        QCOMPARE(m_startSize, QSize(1024, 700));
    }

    void cleanupTestCase() { ETPlatformIndependent::setScreenWidthsOverride({}); }

    void theWindowKeepsItsSizeAsTheCartFills()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QCoreApplication::processEvents();
        QCOMPARE(ETRoot::mainWindow()->size(), m_startSize);
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(0, 6)));
        QCoreApplication::processEvents();
        QCOMPARE(ETRoot::mainWindow()->size(), m_startSize);
        QCOMPARE(ETOrderGroup::instance()->nonEmptyOrders().size(), 2);
        // Every way of the choice, then back: the window stays as it is.
        for (const QPoint& way : {QPoint(1, 1), QPoint(1, 0), QPoint(0, 1), QPoint(0, 0)}) {
            QVERIFY(OrderEndToEnd::chooseOrderSource(way.x(), way.y()));
            QCoreApplication::processEvents();
            QCOMPARE(ETRoot::mainWindow()->size(), m_startSize);
        }
    }

    void theTotalIsTheSumOfTheBills_data()
    {
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<bool>("withFee");
        QTest::newRow("online, pick-up") << 0 << 0 << false;
        // The invoice, which the wizard starts with.
        QTest::newRow("online, by post, invoice with its fee") << 0 << 1 << true;
        QTest::newRow("CD by post, invoice with its fee") << 1 << 1 << true;
    }
    void theTotalIsTheSumOfTheBills()
    {
        QFETCH(int, inputSource);
        QFETCH(int, deliveryType);
        QFETCH(bool, withFee);
        QVERIFY(OrderEndToEnd::chooseOrderSource(inputSource, deliveryType));
        cartTotalsShot(QStringLiteral("cart-%1%2").arg(inputSource).arg(deliveryType));
        const QString text = CartOrders::summary()->toPlainText();
        const QList<int> bills = CartOrders::amountsAfter(text, QStringLiteral("Gesamtpreis:"));
        QCOMPARE(bills.size(), 2);
        QVERIFY2(!bills.contains(-1), qPrintable(text));
        const QList<int> fees = CartOrders::amountsAfter(text, QStringLiteral("Gebühr für Zahlverfahren:"));
        QCOMPARE(fees.size(), withFee ? 2 : 0);

        // The total: the bills' totals, fees included.
        QLabel* total = CartOrders::totalLabel();
        QVERIFY(total && total->isVisible());
        QCOMPARE(CartOrders::cents(total->text()), CartOrders::sum(bills));
        // The summary's own total row of the two orders says the same.
        QCOMPARE(CartOrders::amountsAfter(text, QStringLiteral("Gesamtsumme:")), QList<int>{CartOrders::sum(bills)});
        // The chosen way's label: the bills' handling fees; the pay method's
        // fee stands in the bills.
        QLabel* way = CartOrders::wayLabel(inputSource, deliveryType);
        QVERIFY(way && way->isVisible());
        const int handling = CartOrders::sum(CartOrders::amountsAfter(text, QStringLiteral("Bearbeitungspauschale:")));
        QCOMPARE(CartOrders::cents(way->text()), handling);
    }

    void theOnlineColumnStaysWhereItIs()
    {
        QMainWindow* window = ETRoot::mainWindow();
        auto* online = window->findChild<QRadioButton*>(QStringLiteral("rbOrderSource00"));
        QVERIFY(online);
        QList<int> columns;
        for (const QPoint& way : {QPoint(0, 0), QPoint(1, 1), QPoint(1, 0), QPoint(0, 1), QPoint(0, 0)}) {
            QVERIFY(OrderEndToEnd::chooseOrderSource(way.x(), way.y()));
            QCoreApplication::processEvents();
            columns << online->mapTo(window, QPoint()).x();
        }
        QCOMPARE(columns, QList<int>(columns.size(), columns.first()));
    }

    void theShopsPricesShowNoPrice()
    {
        // A CD handed in at the shop is paid there at the shop's prices.
        QVERIFY(OrderEndToEnd::chooseOrderSource(1, 0));
        cartTotalsShot(QStringLiteral("cart-10"));
        QVERIFY(!CartOrders::totalLabel()->isVisible());
        QLabel* way = CartOrders::wayLabel(1, 0);
        QVERIFY(way);
        QVERIFY2(!way->isVisible() || CartOrders::cents(way->text()) == -1, qPrintable(way->text()));
        // Back online the prices show again, the shop's way still without one.
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        QVERIFY(CartOrders::totalLabel()->isVisible());
        QVERIFY2(!way->isVisible() || CartOrders::cents(way->text()) == -1, qPrintable(way->text()));
    }

    void noBillHeadingBreaksInsideAWord()
    {
        QVERIFY(OrderEndToEnd::chooseOrderSource(1, 1));
        QCoreApplication::processEvents();
        ETTextNoNavigateBrowser* summary = CartOrders::summary();
        // The layout of the text at the browser's width.
        summary->document()->documentLayout()->documentSize();
        const QStringList broken = CartOrders::brokenWords(
            summary->document(), {QStringLiteral("Produkt"), QStringLiteral("Anzahl"), QStringLiteral("Einzelpreis"),
                                  QStringLiteral("Gesamt"), QStringLiteral("Bearbeitungspauschale:"),
                                  QStringLiteral("Gebühr für Zahlverfahren:"), QStringLiteral("Gesamtpreis:")});
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }
};

ZELK_TEST_MAIN(TestCartPageTotals)
#include "tst_cartpagetotals.moc"
