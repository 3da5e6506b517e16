// The loyalty programme screen: the programmes' number checks, the texts
// and picture of the offered programme, when the page applies, and what
// going on stores and sends to the test's lab.
#include "OrderScreensTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETLabSession.h"
#include "ETOrderWizard.h"
#include "ETWizardScreenLoyaltyPartner.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Builds an ordering details document with one loyalty_partner element per key, in the order
// given. Ids count up from 31, so "payback,webmiles" gives payback 31 and webmiles 32. The keys go
// into the attribute unescaped, so they must not hold XML special characters.
QByteArray loyaltyTestPartners(const QByteArray& names)
{
    QByteArray partners;
    int id = 30;
    for (const QByteArray& name : names.split(','))
        partners += "<loyalty_partner name=\"" + name + "\" id=\"" + QByteArray::number(++id) + "\"/>";
    return "<orderingdetails><content><loyalty_partners>" + partners + "</loyalty_partners></content></orderingdetails>";
}

} // namespace

// Each test drives a real page or its static number checks and reads the effects from the
// customer, the page's widgets and the lab's request log. The partner list, the cart and the
// customer are singletons that outlive a test, so init() puts them back before every test and
// every data row.
class TestWizardScreenLoyaltyPartner : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    // Set once in initTestCase(). offer() rewrites the ordering details in this folder, so it must
    // be known before init() first runs.
    QString m_resources;
    // Stays false on a machine where the lab cannot start. Tests that need its answers then skip,
    // and the others run without counting requests.
    bool m_labStarted = false;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    // Offers the programmes of the comma-separated keys, in that order.
    void offer(const QByteArray& names)
    {
        // The file has to be written before load(). A failing QVERIFY leaves just this helper: the
        // calling test runs on, though it is already recorded as failed.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/orderingdetails7001.xml"), loyaltyTestPartners(names)));
        ETLoyaltyPartnerList::instance()->load();
    }

    // Counts over the lab's log since init() last cleared it, so the number adds up within one
    // test: 0, then 1, then 2 in goingOnStoresAndSends().
    int userChanges()
    {
        int count = 0;
        for (const ZelkHttpServer::Request& request : lab().requests())
            count += request.root == "userchange_request" ? 1 : 0;
        return count;
    }

    // Sets the session and the order kind before the page is made, so the page finds them whether
    // it reads them when made or when shown. The defaults give the logged-in case; Wizard(false,
    // true) gives the CD order of withoutLoginNothingIsSent().
    struct Wizard
    {
        ETOrderWizard wizard;
        ETWizardScreenLoyaltyPartner* screen = nullptr;
        explicit Wizard(bool orderBranch = true, bool cdOrder = false)
        {
            wizard.labSession()->setSessionID(OrderScreensTest::Prints, QStringLiteral("S7001"));
            wizard.setLoginPath(true);
            wizard.setOrderBranch(orderBranch);
            wizard.setCDOrder(cdOrder);
            screen = new ETWizardScreenLoyaltyPartner(&wizard);
            wizard.addScreen(screen);
        }
        // Finds the field by its object name, which the page must keep: findChild() gives null
        // when no child has it.
        QLineEdit* edit() const
        {
            return screen->widget()->findChild<QLineEdit*>(QStringLiteral("loyalty_idEdit"));
        }
        QLabel* fieldLabel() const
        {
            return screen->widget()->findChild<QLabel*>(QStringLiteral("loyalty_idDescription"));
        }
    };

private slots:
    void initTestCase()
    {
        m_resources = OrderScreensTest::useResources();
        QVERIFY(!m_resources.isEmpty());
        // The result is kept, not verified, so the number, text and applicability tests still run
        // without openssl or TLS.
        m_labStarted = m_labs.start(m_resources);
        ETCustomer::installAccess();
    }

    void init()
    {
        if (m_labStarted)
            m_labs.clear();
        // PAYBACK comes first and is therefore the programme of every test that makes no offer()
        // of its own.
        offer("payback,webmiles,milesandmore");
        ETOrderGroup::instance()->setOrderWay(0, 1);
        ETCustomer* customer = ETCustomer::instance();
        // The page fills its field from the stored number, so a value left by one test would show
        // up in the next.
        customer->setValue(QStringLiteral("loyalty_type"), QString());
        customer->setValue(QStringLiteral("loyalty_id"), QString());
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        // What the page says of a number that fails (a part of it).
        QTest::addColumn<QString>("message");
        QTest::newRow("PAYBACK") << "payback" << "1234567891" << true << QString();
        // Leading zeros count: the number is a text of ten characters, and as an integer it would
        // shrink to a single 4.
        QTest::newRow("PAYBACK zeros") << "payback" << "0000000004" << true << QString();
        QTest::newRow("PAYBACK in capitals") << "PAYBACK" << "1234567891" << true << QString();
        // Differs from the valid 1234567891 in the last digit alone, so length and digits pass and
        // the check digit decides.
        QTest::newRow("PAYBACK wrong check digit") << "payback" << "1234567892" << false
            << QStringLiteral("gibt es nicht");
        QTest::newRow("PAYBACK 9 digits") << "payback" << "123456789" << false
            << QStringLiteral("hat 10 Ziffern, Sie haben 9 Zeichen");
        QTest::newRow("PAYBACK 11 digits") << "payback" << "12345678910" << false
            << QStringLiteral("hat 10 Ziffern, Sie haben 11 Zeichen");
        QTest::newRow("PAYBACK letter") << "payback" << "123456789a" << false << QStringLiteral("nur aus Ziffern");
        // Giving no number is valid under each programme's rule; otherwise a customer without one
        // could not get past the page.
        QTest::newRow("PAYBACK empty") << "payback" << "" << true << QString();
        QTest::newRow("Miles & More 15, check digit 0") << "milesandmore" << "992000000000000" << true << QString();
        QTest::newRow("Miles & More 9") << "milesandmore" << "992000000" << true << QString();
        QTest::newRow("Miles & More wrong check digit") << "milesandmore" << "992000000000001" << false
            << QStringLiteral("gibt es nicht");
        // Nine digits pass and ten do not: the lengths are a fixed set, not a range.
        QTest::newRow("Miles & More 10 digits") << "milesandmore" << "9920000000" << false
            << QStringLiteral("9, 15 oder 16 Ziffern");
        QTest::newRow("Miles & More letter") << "milesandmore" << "99200000a" << false
            << QStringLiteral("nur aus Ziffern");
        QTest::newRow("Miles & More empty") << "milesandmore" << "" << true << QString();
        // Letters are allowed here and the limit is inclusive: "a" to "p" makes 16 characters, and
        // the "q" of the next row is one too many.
        QTest::newRow("webmiles 16") << "webmiles" << "abcdefghijklmnop" << true << QString();
        QTest::newRow("webmiles 17") << "webmiles" << "abcdefghijklmnopq" << false
            << QStringLiteral("höchstens 16 Zeichen");
        QTest::newRow("webmiles empty") << "webmiles" << "" << true << QString();
        QTest::newRow("other programme") << "bonusclub" << "x" << true << QString();
        // The same number fails under PAYBACK above. Without a programme, as with an unknown one,
        // no rule applies.
        QTest::newRow("no programme") << "" << "1234567892" << true << QString();
    }
    void numbers()
    {
        QFETCH(QString, programme);
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        QCOMPARE(ETWizardScreenLoyaltyPartner::isValidNumber(programme, number), valid);
        const QString said = ETWizardScreenLoyaltyPartner::numberMessage(programme, number);
        // The two functions must agree: the message is empty exactly when the number is valid.
        QCOMPARE(said.isEmpty(), valid);
        // Every text contains the empty string, so this check bites on the failing rows only.
        QVERIFY2(said.contains(message), qPrintable(said));
    }

    // The page checks what is typed by the offered programme's rule.
    void typedNumberIsChecked()
    {
        Wizard run;
        QVERIFY(run.screen->atShow());
        // Key events go through the field's own input handling, which setText() would partly
        // bypass. Typed text is added to what is there, hence the clear() before the next number.
        QTest::keyClicks(run.edit(), QStringLiteral("1234567892"));
        QVERIFY(!run.screen->checkIntegrity());
        run.edit()->clear();
        QTest::keyClicks(run.edit(), QStringLiteral("1234567891"));
        QVERIFY(run.screen->checkIntegrity());
        run.edit()->clear();
        QVERIFY(run.screen->checkIntegrity());
    }

    void texts_data()
    {
        QTest::addColumn<QByteArray>("partners");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("picture");
        // Where several programmes are offered, the first known one counts: this row and the next
        // both list payback, but only here does it lead.
        QTest::newRow("PAYBACK") << QByteArray("payback,webmiles") << "payback" << "Kundennummer"
                                 << "Bitte geben Sie dazu Ihre <b>10-stellige</b> PAYBACK Kundennummer ein." << true;
        QTest::newRow("Miles & More") << QByteArray("milesandmore,payback") << "milesandmore" << "Kartennummer"
                                      << "Bitte geben Sie dazu Ihre Miles & More Kartennummer ein." << false;
        QTest::newRow("webmiles") << QByteArray("webmiles") << "webmiles" << "Nutzerkennung"
                                  << "Bitte geben Sie dazu Ihre webmiles Nutzerkennung ein." << false;
    }
    void texts()
    {
        QFETCH(QByteArray, partners);
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QString, request);
        QFETCH(bool, picture);
        offer(partners);
        Wizard run;
        QVERIFY(run.screen->atShow());
        // atShow() itself stores the programme, before the customer goes on.
        QCOMPARE(ETCustomer::instance()->value(QStringLiteral("loyalty_type")), type);
        QCOMPARE(run.fieldLabel()->text(), label);
        QVERIFY2(run.screen->descriptionLabel()->text().endsWith(QStringLiteral("<p>") + request + QStringLiteral("</qt>")),
                 qPrintable(run.screen->descriptionLabel()->text()));
        QVERIFY(run.screen->descriptionLabel()->text().startsWith(QStringLiteral("<qt><b>")));
        // The demo resources hold the PAYBACK picture only.
        QCOMPARE(!run.screen->pictureLabel()->pixmap().isNull(), picture);
    }

    // Offered to orders by post of a logged-in customer or of a CD, when
    // the list offers a known programme.
    void appropriate_data()
    {
        QTest::addColumn<bool>("byPost");
        QTest::addColumn<bool>("cdOrder");
        QTest::addColumn<bool>("orderBranch");
        QTest::addColumn<QByteArray>("partners");
        QTest::addColumn<bool>("appropriate");
        // Runs through all eight combinations: bit 4 is by post, bit 2 a CD, bit 1 the order
        // branch. Flags 5 means by post with the branch and is appropriate; flags 3 is a CD with
        // the branch but not by post, and is not.
        for (int flags = 0; flags < 8; ++flags) {
            const bool byPost = flags & 4;
            const bool cdOrder = flags & 2;
            const bool orderBranch = flags & 1;
            QTest::addRow("post %d, CD %d, branch %d", int(byPost), int(cdOrder), int(orderBranch))
                << byPost << cdOrder << orderBranch << QByteArray("milesandmore") << (byPost && (cdOrder || orderBranch));
        }
        QTest::newRow("no known programme") << true << false << true << QByteArray("bonusclub") << false;
        QTest::newRow("webmiles") << true << false << true << QByteArray("webmiles") << true;
        QTest::newRow("PAYBACK") << true << false << true << QByteArray("payback") << true;
    }
    void appropriate()
    {
        QFETCH(bool, byPost);
        QFETCH(bool, cdOrder);
        QFETCH(bool, orderBranch);
        QFETCH(QByteArray, partners);
        QFETCH(bool, appropriate);
        offer(partners);
        // The CD flag goes both to the cart's order way and to the wizard below, so the two agree
        // about the order.
        ETOrderGroup::instance()->setOrderWay(cdOrder ? 1 : 0, byPost ? 1 : 0);
        Wizard run(orderBranch, cdOrder);
        QCOMPARE(run.screen->appropriate(), appropriate);
    }

    // Unchanged fields send nothing; a change of a logged-in customer sends
    // one user change; a cleared number clears the programme.
    void goingOnStoresAndSends()
    {
        if (!m_labStarted)
            QSKIP("no openssl command or no TLS backend");
        ZelkScriptedRequester scripted;
        ETCustomer* customer = ETCustomer::instance();
        // Must be stored before the page is shown, so that the field starts with it and going on
        // finds nothing changed.
        customer->setValue(QStringLiteral("loyalty_id"), QStringLiteral("1234567891"));
        Wizard run;
        QVERIFY(run.screen->atShow());
        QCOMPARE(run.edit()->text(), QStringLiteral("1234567891"));
        QVERIFY(run.screen->atNext());
        QCOMPARE(userChanges(), 0);

        run.edit()->setText(QStringLiteral("0000000004"));
        QVERIFY(run.screen->atNext());
        QCOMPARE(userChanges(), 1);
        QVERIFY(lab().requests().last().body.contains("0000000004"));
        QCOMPARE(customer->value(QStringLiteral("loyalty_id")), QStringLiteral("0000000004"));
        QCOMPARE(customer->value(QStringLiteral("loyalty_type")), QStringLiteral("payback"));

        // Clearing is a change too and is sent, which brings the count to two.
        run.edit()->clear();
        QVERIFY(run.screen->atNext());
        QCOMPARE(userChanges(), 2);
        QVERIFY(customer->value(QStringLiteral("loyalty_id")).isEmpty());
        QVERIFY(customer->value(QStringLiteral("loyalty_type")).isEmpty());
        QVERIFY(scripted.errors().isEmpty());
    }

    void withoutLoginNothingIsSent()
    {
        ETOrderGroup::instance()->setOrderWay(1, 1);
        Wizard run(false, true);
        QVERIFY(run.screen->atShow());
        // Nine digits are no valid PAYBACK number, yet atNext() takes them below: the number rule
        // is applied by checkIntegrity(), not here.
        run.edit()->setText(QStringLiteral("992000000"));
        QVERIFY(run.screen->atNext());
        QCOMPARE(ETCustomer::instance()->value(QStringLiteral("loyalty_id")), QStringLiteral("992000000"));
        if (m_labStarted)
            QCOMPARE(userChanges(), 0);
    }

    // A failing user change keeps the page.
    void failingChangeKeepsThePage()
    {
        if (!m_labStarted)
            QSKIP("no openssl command or no TLS backend");
        ZelkScriptedRequester scripted;
        // The refused change brings up a message, and this prepared answer closes it with Escape;
        // without an answer the test could not go on unattended.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        ZelkHttpServer::Reply refused = ZelkLabXtci::reply("userchange_request", 0, QByteArray(), QByteArray());
        refused.status = 500;
        // The fault has to be in place before atNext() sends the change.
        lab().setXtciFault("userchange_request", refused, 1);
        Wizard run;
        QVERIFY(run.screen->atShow());
        run.edit()->setText(QStringLiteral("1234567891"));
        QVERIFY(!run.screen->atNext());
        QCOMPARE(scripted.count(), 1);
    }
};

ZELK_TEST_MAIN(TestWizardScreenLoyaltyPartner)
#include "tst_wizardscreenloyaltypartner.moc"
