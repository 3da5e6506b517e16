// The cart page's "Gesamtsumme" as a user meets it in a fresh run of the
// demo edition (as after a restart: no pay method chosen in this run yet),
// offscreen, against the local lab: a photo book and a desk calendar (two
// orders) for delivery by post. The total the page shows is what the order
// charges when the customer keeps the pay method the wizard starts with
// (the invoice, with its fee on each order); a pay method chosen in the
// wizard and left there is the one the page prices next, and the one the
// wizard starts with the next time, also after going to another order way
// and back.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "ETWizardScreenNetFinal.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

namespace {

// The text of the checked option of the payment page.
QString cartPayMethodChecked(ETOrderWizard* wizard)
{
    for (QRadioButton* radio : wizard->currentScreen()->widget()->findChildren<QRadioButton*>()) {
        if (radio->isChecked())
            return radio->text();
    }
    return QString();
}

// The pay methods the lab's finished orders were declared with.
QList<int> cartPayMethodDeclared(const QString& received)
{
    QList<int> methods;
    for (const QString& name : QDir(received).entryList({QStringLiteral("order-*")}, QDir::Dirs, QDir::Name)) {
        const QString file = received + QLatin1Char('/') + name + QStringLiteral("/order.json");
        const QJsonObject info = QJsonDocument::fromJson(ZelkTest::readFile(file)).object();
        if (!info.isEmpty())
            methods << info.value(QStringLiteral("pay_method")).toInt();
    }
    return methods;
}

// Runs the cart's wizard for the customer: on the pay methods the option
// whose text begins with the name is chosen, and the wizard is left on the
// next page. Whether it was chosen.
bool cartPayMethodChooseAndLeave(const OrderWizardTest::Customer& customer, const QString& name, QStringList* log)
{
    bool chosen = false;
    OrderEndToEnd::runCartWizard(
        customer, 120000,
        [&](ETOrderWizard* wizard, const QString& page) {
            if (chosen) {
                QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
                return;
            }
            if (page != QLatin1String("Payment"))
                return;
            for (QRadioButton* radio : wizard->currentScreen()->widget()->findChildren<QRadioButton*>()) {
                if (radio->text().startsWith(name))
                    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
            }
            chosen = cartPayMethodChecked(wizard).startsWith(name);
        },
        log);
    return chosen;
}

} // namespace

class TestCartPagePayMethod : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_received;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        m_received = ZelkTest::makeTempDir(QStringLiteral("received"));
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors, m_received);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void theTotalIsWhatTheOrderCharges()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(0, 4)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        QLabel* total = CartOrders::totalLabel();
        QVERIFY(total && total->isVisible());
        const int shown = CartOrders::cents(total->text());
        QVERIFY(shown > 0);
        const QString summary = CartOrders::summary()->toPlainText();
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("paymethod-cart"));

        QString started;
        QString confirmation;
        const QString failed = OrderEndToEnd::orderToTheEnd(180000, [&](ETOrderWizard* wizard, const QString& page) {
            if (page == QLatin1String("Payment"))
                started = cartPayMethodChecked(wizard);
            if (auto* last = qobject_cast<ETWizardScreenNetFinal*>(wizard->currentScreen()))
                confirmation = last->browser()->toPlainText();
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // The customer kept what the wizard started with: the invoice.
        QVERIFY2(started.startsWith(QStringLiteral("Rechnung")), qPrintable(started));
        QCOMPARE(cartPayMethodDeclared(m_received), (QList<int>{3, 3}));
        // What the orders charged is what the cart page said.
        const QList<int> charged = CartOrders::amountsAfter(confirmation, QStringLiteral("Auftragswert:"));
        QCOMPARE(charged.size(), 2);
        QCOMPARE(CartOrders::sum(charged), shown);
        // The page told the pay method's fee in each order's bill.
        QCOMPARE(CartOrders::amountsAfter(summary, QStringLiteral("Gebühr für Zahlverfahren:")).size(), 2);
    }

    void aPayMethodLeftInTheWizardIsTheOneThePagePrices()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        const int withInvoice = CartOrders::cents(CartOrders::totalLabel()->text());
        QList<int> fee = CartOrders::amountsAfter(CartOrders::summary()->toPlainText(),
                                                  QStringLiteral("Gebühr für Zahlverfahren:"));
        QCOMPARE(fee.size(), 1);

        // A card is chosen, then the wizard is left on the next page.
        OrderWizardTest::Customer customer;
        customer.email = QStringLiteral("zahlt.mit.karte@example.org");
        QStringList log;
        QVERIFY2(cartPayMethodChooseAndLeave(customer, QStringLiteral("Visa"), &log),
                 qPrintable(log.join(QLatin1Char('\n'))));
        QCOMPARE(ETOrderGroup::instance()->count(), 1);

        // The page prices the card, which has no fee.
        const QString summary = CartOrders::summary()->toPlainText();
        QVERIFY2(CartOrders::amountsAfter(summary, QStringLiteral("Gebühr für Zahlverfahren:")).isEmpty(),
                 qPrintable(summary));
        const int withCard = CartOrders::cents(CartOrders::totalLabel()->text());
        QCOMPARE(withCard, withInvoice - fee.first());
        QCOMPARE(withCard, CartOrders::sum(CartOrders::amountsAfter(summary, QStringLiteral("Gesamtpreis:"))));

        // The wizard starts with the card now.
        QString started;
        customer.email = QStringLiteral("zahlt.wieder.mit.karte@example.org");
        OrderEndToEnd::runCartWizard(
            customer, 120000,
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page != QLatin1String("Payment"))
                    return;
                started = cartPayMethodChecked(wizard);
                QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
            },
            &log);
        QVERIFY2(started.startsWith(QStringLiteral("Visa")), qPrintable(started));
        QCOMPARE(CartOrders::cents(CartOrders::totalLabel()->text()), withCard);
    }

    // Direct debit, chosen in the wizard, has no fee: going to pick-up and
    // back leaves it the pay method of delivery by post, so that the total
    // stays without the invoice's fee, and the way's label, grey or chosen,
    // stays as it was.
    void aChosenPayMethodStaysWhenTheWayChangesAndComesBack()
    {
        if (ETOrderGroup::instance()->count() == 0)
            QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        OrderWizardTest::Customer customer;
        customer.email = QStringLiteral("zahlt.per.lastschrift@example.org");
        QStringList log;
        QVERIFY2(cartPayMethodChooseAndLeave(customer, QStringLiteral("Lastschrift"), &log),
                 qPrintable(log.join(QLatin1Char('\n'))));
        QLabel* byPost = CartOrders::wayLabel(0, 1);
        QVERIFY(byPost);
        const int withDebit = CartOrders::cents(byPost->text());
        const int total = CartOrders::cents(CartOrders::totalLabel()->text());
        QVERIFY(withDebit > 0);

        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("paymethod-pick-up-after-debit"));
        QCOMPARE(CartOrders::cents(byPost->text()), withDebit);
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        QCOMPARE(CartOrders::cents(byPost->text()), withDebit);
        QCOMPARE(CartOrders::cents(CartOrders::totalLabel()->text()), total);
        QCOMPARE(ETOrderGroup::instance()->payMethod(), 2);
    }

    // The ways' prices beside the order-source choice, grey or chosen, are
    // their handling fees: they stay the same from one visit of the cart
    // page to the next whichever pay method the wizard was left with (the
    // invoice, which a CD by post also takes, or direct debit, which it
    // does not).
    void theWaysPricesStayWhicheverPayMethodWasChosen()
    {
        if (ETOrderGroup::instance()->count() == 0)
            QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        QLabel* cdByPost = CartOrders::wayLabel(1, 1);
        QLabel* byPost = CartOrders::wayLabel(0, 1);
        QVERIFY(cdByPost && byPost);
        QStringList seen;
        int visit = 0;
        for (const QString& method : {QStringLiteral("Rechnung"), QStringLiteral("Lastschrift"),
                                      QStringLiteral("Rechnung")}) {
            OrderWizardTest::Customer customer;
            customer.email = QStringLiteral("besuch%1@example.org").arg(++visit);
            QStringList log;
            QVERIFY2(cartPayMethodChooseAndLeave(customer, method, &log), qPrintable(log.join(QLatin1Char('\n'))));
            QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
            AppTest::shot(ETRoot::mainWindow(), QStringLiteral("paymethod-ways-after-%1").arg(visit));
            const QString summary = CartOrders::summary()->toPlainText();
            const int handling =
                CartOrders::sum(CartOrders::amountsAfter(summary, QStringLiteral("Bearbeitungspauschale:")));
            QCOMPARE(CartOrders::cents(byPost->text()), handling);
            seen << QStringLiteral("%1: CD per Post %2, per Post %3")
                        .arg(method, cdByPost->text(), byPost->text());
        }
        for (const QString& visitSeen : std::as_const(seen))
            QVERIFY2(visitSeen.section(QLatin1Char(':'), 1) == seen.first().section(QLatin1Char(':'), 1),
                     qPrintable(seen.join(QLatin1Char('\n'))));
        QVERIFY(CartOrders::cents(cdByPost->text()) > 0);
    }
};

ZELK_TEST_MAIN(TestCartPagePayMethod)
#include "tst_cartpagepaymethod.moc"
