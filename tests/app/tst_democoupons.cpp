// The demo edition's coupons as a new user of scripts/run meets them: the
// lab library started as zelk-lab starts it (ZelkLabDemo), the program on a
// copy of the demo resources with the options scripts/run passes. A photo
// book goes into the cart and a new customer types a coupon code into the
// field of the wizard's first page: the demo's coupon takes 10 percent off
// the order, which the confirmation shows and the lab is told; an unknown
// code and the demo's used one are refused with the lab's messages, the
// customer stays on the first page and nothing is ordered. Screenshots of
// the refusals and of the confirmation are kept when ZELK_SCREENSHOTS names
// a folder.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"

#include "ZelkLabDemo.h"
#include "ZelkLabXtci.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETWizardScreenNetFinal.h"

#include <QApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Types the code into the coupon field of the wizard's login page.
bool demoCouponsType(ETOrderWizard* wizard, const QString& code)
{
    auto* field = wizard->currentScreen()->widget()->findChild<QLineEdit*>(QStringLiteral("couponEdit"));
    if (!field || !field->isVisible() || !field->isEnabled())
        return false;
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, code);
    return field->text() == code;
}

} // namespace

class TestDemoCoupons : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZelkLabDemo> m_lab;
    QString m_received;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        m_received = ZelkTest::makeTempDir(QStringLiteral("lab-received"));
        QStringList errors;
        m_pictures = OrderEndToEnd::startDemoEditionForOrders(m_received, &m_lab, &errors);
        if (!m_lab && errors.isEmpty())
            QSKIP("the lab could not start (no openssl command?)");
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
    }

    void cleanupTestCase()
    {
        m_lab.reset();
    }

    // A code the lab does not know, and the one used already: the lab's
    // message, and the customer stays on the first page with the code.
    void refusedCouponKeepsTheCustomerOnTheFirstPage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("error");
        QTest::newRow("unknown") << "SOMMER-2026" << "Kein gültiger Gutschein: Gutscheinnummer existiert nicht." << 513;
        QTest::newRow("used") << QString::fromLatin1(ZelkLabXtci::DemoOrderLab::UsedDemoCoupon)
                              << "Gutschein wurde bereits benutzt." << 802;
    }
    void refusedCouponKeepsTheCustomerOnTheFirstPage()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(int, error);
        ZelkHttpServer& lab = m_lab->orderServer();
        lab.clearRequests();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel);
        QString typed;
        QString after;
        // The wizard runs modally inside the click on the cart page's
        // start: its first page is worked from a timer.
        QTimer customer;
        customer.setInterval(100);
        connect(&customer, &QTimer::timeout, this, [&] {
            auto* wizard = qobject_cast<ETOrderWizard*>(QApplication::activeModalWidget());
            if (!wizard || !wizard->isVisible() || OrderWizardTest::screenName(wizard->currentScreen()) != QLatin1String("Login"))
                return;
            customer.stop();
            if (demoCouponsType(wizard, code))
                typed = code;
            QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
            after = OrderWizardTest::screenName(wizard->currentScreen());
            OrderEndToEnd::shotOfMessage(scripted.lastRequest(),
                                         QStringLiteral("demo-coupon-") + QString::fromLatin1(QTest::currentDataTag()));
            AppTest::shot(wizard, QStringLiteral("demo-coupon-page-") + QString::fromLatin1(QTest::currentDataTag()));
            QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
        });
        customer.start();
        QVERIFY(OrderEndToEnd::clickCartStart());
        customer.stop();
        QCOMPARE(typed, code);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request told = scripted.lastRequest();
        QCOMPARE(told.title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QCOMPARE(told.text, QStringLiteral("<qt>%1</qt> [%2]").arg(message).arg(error));
        QCOMPARE(told.icon, QMessageBox::Critical);
        QCOMPARE(after, QStringLiteral("Login"));
        QVERIFY(!OrderEndToEnd::receivedDeclarations(lab).size());
        // The cart keeps its book, without a coupon.
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
    }

    // The demo's coupon: 10 percent off the order, in the confirmation and
    // in the order the lab is told.
    void demoCouponTakesItsShareOffTheOrder()
    {
        ZelkHttpServer& lab = m_lab->orderServer();
        lab.clearRequests();
        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const QString code = QString::fromLatin1(ZelkLabXtci::DemoOrderLab::DemoCoupon).toLower();
        QString typed;
        QString confirmation;
        QStringList log;
        const QStringList pages = OrderEndToEnd::runCartWizard(
            OrderWizardTest::Customer(), 240000,
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("Login") && typed.isEmpty() && demoCouponsType(wizard, code))
                    typed = code;
                if (auto* last = qobject_cast<ETWizardScreenNetFinal*>(wizard->currentScreen())) {
                    confirmation = last->browser()->toPlainText();
                    AppTest::shot(wizard, QStringLiteral("demo-coupon-confirmation"));
                }
            },
            &log);
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(typed, code);
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));

        // The confirmation: the order's value, the coupon and what is left
        // to pay.
        const QList<int> value = CartOrders::amountsAfter(confirmation, QStringLiteral("Auftragswert:"));
        const QList<int> payable = CartOrders::amountsAfter(confirmation, QStringLiteral("Zu Zahlen:"));
        QVERIFY2(confirmation.contains(QStringLiteral("Gutschein:")), qPrintable(confirmation));
        QCOMPARE(value.size(), 1);
        QCOMPARE(payable.size(), 1);
        const int discount = value.first() - payable.first();
        QVERIFY2(discount > 0 && discount <= value.first() / 10, qPrintable(confirmation));

        // The lab was told the coupon with the order.
        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(lab);
        QCOMPARE(declarations.size(), 1);
        const QDomElement coupon = declarations.first().documentElement().firstChildElement(QStringLiteral("coupon_campaign"));
        QVERIFY(!coupon.isNull());
        QCOMPARE(coupon.attribute(QStringLiteral("code")), code);
        QCOMPARE(coupon.attribute(QStringLiteral("id")), QStringLiteral("DEMO-10"));
    }

    // A coupon checked on the way to the prices and then deleted from the
    // first page's field: the order goes on without it, at the full price,
    // and the lab is told no coupon.
    void deletedCouponIsNotApplied()
    {
        if (ETOrderGroup::instance()->isEmpty())
            QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        ZelkHttpServer& lab = m_lab->orderServer();
        lab.clearRequests();
        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const OrderWizardTest::Customer customer;
        const QString code = QString::fromLatin1(ZelkLabXtci::DemoOrderLab::DemoCoupon);
        int pricePages = 0;
        QString firstPrices;
        QString secondPrices;
        QString confirmation;
        bool deleted = false;
        QStringList log;
        const QStringList pages = OrderEndToEnd::runCartWizard(
            customer, 240000,
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("Login") && pricePages == 0)
                    demoCouponsType(wizard, code);
                if (page == QLatin1String("SelectKeyAccount")) {
                    ++pricePages;
                    QString& prices = pricePages == 1 ? firstPrices : secondPrices;
                    for (QTextBrowser* browser : wizard->currentScreen()->widget()->findChildren<QTextBrowser*>())
                        prices += browser->toPlainText();
                    if (pricePages != 1)
                        return;
                    // Back to the first page, where the customer deletes the
                    // code and logs in with the account just made.
                    for (int i = 0; i < 8 && OrderWizardTest::screenName(wizard->currentScreen()) != QLatin1String("Login"); ++i)
                        QTest::mouseClick(wizard->backButton(), Qt::LeftButton);
                    QWidget* login = wizard->currentScreen()->widget();
                    auto* field = login->findChild<QLineEdit*>(QStringLiteral("couponEdit"));
                    auto* email = login->findChild<QLineEdit*>(QStringLiteral("emailEdit"));
                    auto* password = login->findChild<QLineEdit*>(QStringLiteral("PasswordEdit"));
                    if (!field || !email || !password || field->text() != code)
                        return;
                    QTest::mouseClick(field, Qt::LeftButton);
                    field->selectAll();
                    QTest::keyClick(field, Qt::Key_Delete);
                    if (email->text().isEmpty())
                        QTest::keyClicks(email, customer.email);
                    QTest::keyClicks(password, customer.password);
                    deleted = field->text().isEmpty();
                }
                if (auto* last = qobject_cast<ETWizardScreenNetFinal*>(wizard->currentScreen()))
                    confirmation = last->browser()->toPlainText();
            },
            &log);
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY(deleted);
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        QCOMPARE(pricePages, 2);
        QVERIFY2(firstPrices.contains(QStringLiteral("Gutschein")), qPrintable(firstPrices));
        QVERIFY2(!secondPrices.contains(QStringLiteral("Gutschein")), qPrintable(secondPrices));
        QVERIFY2(!confirmation.contains(QStringLiteral("Gutschein")), qPrintable(confirmation));
        QCOMPARE(CartOrders::amountsAfter(confirmation, QStringLiteral("Auftragswert:")).size(), 1);
        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(lab);
        QCOMPARE(declarations.size(), 1);
        QVERIFY(declarations.first().documentElement().firstChildElement(QStringLiteral("coupon_campaign")).isNull());
    }

    // A photo book and a desk calendar are two product groups, each an
    // order of its own: the coupon goes to one of them, the price overview
    // says so under that group's table, and the lab is told the coupon
    // with that order alone; the other group keeps its full price.
    void couponOnTwoGroupsIsNamedUnderItsGroup()
    {
        if (ETOrderGroup::instance()->isEmpty())
            QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures.mid(0, 6)));
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(6, 2)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        ZelkHttpServer& lab = m_lab->orderServer();
        lab.clearRequests();
        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const QString code = QString::fromLatin1(ZelkLabXtci::DemoOrderLab::DemoCoupon);
        QString typed;
        QString prices;
        QString confirmation;
        QStringList log;
        const QStringList pages = OrderEndToEnd::runCartWizard(
            OrderWizardTest::Customer(), 300000,
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("Login") && typed.isEmpty() && demoCouponsType(wizard, code))
                    typed = code;
                if (page == QLatin1String("SelectKeyAccount") && prices.isEmpty()) {
                    for (QTextBrowser* browser : wizard->currentScreen()->widget()->findChildren<QTextBrowser*>())
                        prices += browser->toPlainText();
                    AppTest::shot(wizard, QStringLiteral("demo-coupon-two-groups"));
                }
                if (auto* last = qobject_cast<ETWizardScreenNetFinal*>(wizard->currentScreen()))
                    confirmation = last->browser()->toPlainText();
            },
            &log);
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(typed, code);
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));

        // The overview: two tables, the coupon in one, and the note under
        // that one, before the next table begins.
        QCOMPARE(CartOrders::amountsAfter(prices, QStringLiteral("Gesamtpreis:")).size(), 2);
        QCOMPARE(prices.count(QStringLiteral("Gutschein:")), 1);
        const QString note = QStringLiteral("Der Gutschein gilt nur für diese Warengruppe");
        QCOMPARE(prices.count(note), 1);
        const qsizetype couponRow = prices.indexOf(QStringLiteral("Gutschein:"));
        const qsizetype noteAt = prices.indexOf(note);
        QVERIFY2(couponRow < noteAt && !prices.mid(couponRow, noteAt - couponRow).contains(QStringLiteral("Einzelpreis")),
                 qPrintable(prices));

        // The confirmation: one order pays less than its value, by at most
        // a tenth of it; the other has nothing taken off.
        const QList<int> value = CartOrders::amountsAfter(confirmation, QStringLiteral("Auftragswert:"));
        const QList<int> payable = CartOrders::amountsAfter(confirmation, QStringLiteral("Zu Zahlen:"));
        QCOMPARE(value.size(), 2);
        QCOMPARE(payable.size(), 1);
        const int reduced = int(std::count_if(value.cbegin(), value.cend(), [&payable](int full) {
            return payable.first() < full && full - payable.first() <= full / 10;
        }));
        QVERIFY2(reduced == 1, qPrintable(confirmation));

        // The lab: two orders, the coupon with one of them.
        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(lab);
        QCOMPARE(declarations.size(), 2);
        int withCoupon = 0;
        for (const QDomDocument& declaration : declarations) {
            const QDomElement coupon = declaration.documentElement().firstChildElement(QStringLiteral("coupon_campaign"));
            if (coupon.isNull())
                continue;
            ++withCoupon;
            QCOMPARE(coupon.attribute(QStringLiteral("id")), QStringLiteral("DEMO-10"));
        }
        QCOMPARE(withCoupon, 1);
    }
};

ZELK_TEST_MAIN(TestDemoCoupons)
#include "tst_democoupons.moc"
