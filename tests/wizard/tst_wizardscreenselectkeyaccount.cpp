// The price refresh screen against the test's lab: which key accounts get a
// session, a login and their price list, a refresh that fails and one that
// is not repeated, the notice of changed prices, and the summary tables with
// the hint under an order that cannot be ordered in the chosen way.
#include "OrderScreensTestSupport.h"
#include "WizardTestScreen.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETOrderItem.h"
#include "ETLabSession.h"
#include "ETOrderWizard.h"
#include "ETProductUpdater.h"
#include "ETWizardScreenSelectKeyAccount.h"

#include <QPushButton>
#include <QTextBrowser>

#include <functional>

namespace {

// A catalogue reload that runs the test's step.
class SelectKeyAccountTestUpdater : public ETProductUpdater
{
public:
    void reloadProducts() override
    {
        ++reloads;
        if (step)
            step();
    }
    int reloads = 0;
    std::function<void()> step;
};

} // namespace

class TestWizardScreenSelectKeyAccount : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    SelectKeyAccountTestUpdater m_updater;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    // The lab requests received, by root ("session_request" …).
    QStringList roots()
    {
        QStringList names;
        for (const ZelkHttpServer::Request& request : lab().requests())
            names << QString::fromLatin1(request.root);
        return names;
    }

    struct Wizard
    {
        ETOrderWizard wizard;
        WizardTest::Screen* before = nullptr;
        ETWizardScreenSelectKeyAccount* screen = nullptr;
        WizardTest::Screen* after = nullptr;
        Wizard()
        {
            wizard.setLoginPath(true);
            wizard.setOrderBranch(true);
            before = new WizardTest::Screen(&wizard, QStringLiteral("before"));
            wizard.addScreen(before);
            screen = new ETWizardScreenSelectKeyAccount(&wizard);
            wizard.addScreen(screen);
            after = new WizardTest::Screen(&wizard, QStringLiteral("after"));
            wizard.addScreen(after);
        }
    };

private slots:
    void initTestCase()
    {
        const QString resources = OrderScreensTest::useResources();
        QVERIFY(!resources.isEmpty());
        if (!m_labs.start(resources))
            QSKIP("no openssl command or no TLS backend");
        ETCustomer::installAccess();
        ETProductUpdater::install(&m_updater);
        ETCustomer* customer = ETCustomer::instance();
        customer->setValue(QStringLiteral("email"), QStringLiteral("kunde@example.org"));
        customer->setValue(QStringLiteral("password"), QStringLiteral("geheim"));
    }

    void cleanupTestCase()
    {
        ETProductUpdater::install(nullptr);
        OrderScreensTest::emptyCart();
    }

    void init()
    {
        m_labs.clear();
        OrderScreensTest::emptyCart();
        ETOrderGroup::instance()->setOrderWay(0, 1);
        ETOrderGroup::instance()->updatePayMethod();
        lab().setXtciRoute("session_request", ZelkLabXtci::session("S-NEU"));
        m_updater.reloads = 0;
        m_updater.step = nullptr;
    }

    // Only the key account with lines is asked, once; the catalogue is
    // reloaded; showing the page again asks nothing.
    void refreshAsksTheOrderedKeyAccountsOnce()
    {
        ZelkScriptedRequester scripted;
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Prints, 8002));
        Wizard run;
        QVERIFY(!run.screen->pricesRefreshed());
        QVERIFY(run.screen->atShow());
        QCOMPARE(roots(), (QStringList{"session_request", "login_request", "pricelist_request"}));
        QVERIFY(lab().requests().at(1).body.contains("kunde@example.org"));
        QVERIFY(run.screen->pricesRefreshed());
        QCOMPARE(m_updater.reloads, 1);

        QVERIFY(run.screen->atShow());
        QCOMPARE(roots().size(), 3);
        QCOMPARE(m_updater.reloads, 1);
        // The positions did not change: no notice.
        QCOMPARE(scripted.count(), 0);
    }

    // A key account that holds a session is asked for its price list only.
    void openSessionGetsThePriceListOnly()
    {
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Prints, 8002));
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Books, 8700));
        Wizard run;
        run.wizard.labSession()->setSessionID(OrderScreensTest::Books, QStringLiteral("S7008"));
        QVERIFY(run.screen->atShow());
        QCOMPARE(roots(), (QStringList{"session_request", "login_request", "pricelist_request", "pricelist_request"}));
        QVERIFY(lab().requests().last().body.contains("S7008"));
        QVERIFY(!lab().requests().at(2).body.contains("S7008"));
    }

    // A failing login keeps the previous page; going on again refreshes
    // again and shows the page.
    void failureKeepsThePreviousPageAndIsTriedAgain()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Prints, 8002));
        ZelkHttpServer::Reply failure = ZelkLabXtci::reply("login_request", 0, QByteArray(), QByteArray());
        failure.status = 500;
        lab().setXtciFault("login_request", failure, 1);
        Wizard run;
        run.wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&run.wizard));
        QTest::mouseClick(run.wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(run.wizard.currentPage(), run.before->widget());
        QVERIFY(!run.screen->pricesRefreshed());
        QCOMPARE(m_updater.reloads, 0);
        QCOMPARE(scripted.count(), 1);

        QTest::mouseClick(run.wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(run.wizard.currentPage(), run.screen->widget());
        QVERIFY(run.screen->pricesRefreshed());
        QCOMPARE(roots().count(QStringLiteral("login_request")), 2);
        QVERIFY(run.wizard.nextButton()->isEnabled());
        run.wizard.hide();
    }

    void changedPositionsAreAnnounced()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::returnKey();
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Prints, 8002));
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Prints, 8002));
        // The reload drops a line whose product is gone.
        m_updater.step = [] {
            ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(OrderScreensTest::Prints);
            order->remove(order->orderItems().first(), true);
        };
        Wizard run;
        QVERIFY(run.screen->atShow());
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Die Preise haben sich geändert"));
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Die Preise wurden aktualisiert.</qt>"));
    }

    // One table per order with lines, each such order taking part; the hint
    // stands under the table of the order that cannot be ordered online.
    void summaryTables()
    {
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Prints, 8010));
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Books, 8700));
        Wizard run;
        QVERIFY(!run.screen->checkIntegrity());
        QVERIFY(run.screen->atShow());
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(cart->isIncluded(OrderScreensTest::Prints));
        QVERIFY(cart->isIncluded(OrderScreensTest::Books));
        const QString shown = run.screen->shownHtml();
        QVERIFY(shown.startsWith(QStringLiteral("<qt><table>")));
        QVERIFY(shown.endsWith(QStringLiteral("</table></qt>")));
        QVERIFY(!shown.contains(QStringLiteral("<br><br>")));
        QCOMPARE(shown.count(QStringLiteral("<table>")), 2);
        const QString text = run.screen->textView()->toPlainText();
        const QString hint = ETWizardScreenSelectKeyAccount::notOrderableText();
        QCOMPARE(text.count(hint), 1);
        QVERIFY(text.indexOf(QStringLiteral("Nur auf CD")) < text.indexOf(hint));
        QVERIFY(text.indexOf(hint) < text.indexOf(QStringLiteral("Fotobuch")));
        QVERIFY(!run.screen->checkIntegrity());

        // Orderable on CD: no hint, "Weiter >" allowed.
        cart->setOrderWay(1, 1);
        QVERIFY(run.screen->atShow());
        QVERIFY(!run.screen->textView()->toPlainText().contains(hint));
        QVERIFY(run.screen->checkIntegrity());
    }

    void emptyOrderDoesNotTakePart()
    {
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Books, 8700));
        Wizard run;
        QVERIFY(run.screen->atShow());
        QVERIFY(!ETOrderGroup::instance()->isIncluded(OrderScreensTest::Prints));
        QVERIFY(ETOrderGroup::instance()->isIncluded(OrderScreensTest::Books));
        QCOMPARE(run.screen->shownHtml().count(QStringLiteral("<table>")), 1);
    }
};

ZELK_TEST_MAIN(TestWizardScreenSelectKeyAccount)
#include "tst_wizardscreenselectkeyaccount.moc"
