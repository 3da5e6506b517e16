// The lab going away in the middle of an online order's upload, through the
// whole program: a photo book made in the editor goes into the cart and a
// new customer orders it through the wizard, while the lab breaks every
// connection from the second posted file on (reset, or closed without an
// answer). The customer reads one message, which says that the connection
// broke and that the order can be sent again; the wizard closes and the
// book's line stays in the cart. With the lab back, the same line is
// ordered again and arrives. Screenshots are kept when ZELK_SCREENSHOTS
// names a folder.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETOrder.h"
#include "ETPlatformIndependent.h"

#include <QMainWindow>

#include <algorithm>
#include <chrono>
#include <thread>

class TestOrderLabGone : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_received;
    QStringList m_pictures;
    int m_orders = 0;

    // Runs the wizard of the cart page's start; false when it timed out.
    bool runWizard(QStringList* pages)
    {
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        driver.onPage = [](ETOrderWizard* wizard, const QString& page) {
            AppTest::shot(wizard, QStringLiteral("labgone-") + page);
        };
        if (!OrderEndToEnd::clickCartStart())
            return false;
        *pages = driver.pages;
        return !driver.timedOut;
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        m_received = ZelkTest::makeTempDir(QStringLiteral("received"));
        QVERIFY(OrderEndToEnd::startOrderLab(m_labs, resources, m_received));
        // The upload's pauses between its tries, and the order thread's
        // polls, pass quickly.
        OrderEndToEnd::shortenSleeps();
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1024), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { ETPlatformIndependent::setSleepOverride({}); }

    void labGoneMidUpload_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("resend");
        QTest::newRow("connection reset") << true << true;
        QTest::newRow("connection closed") << false << false;
    }

    void labGoneMidUpload()
    {
        QFETCH(bool, reset);
        QFETCH(bool, resend);
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        const QList<ETOrder*> ordered = ETOrderGroup::instance()->nonEmptyOrders();
        QCOMPARE(ordered.size(), 1);
        const int lines = ordered.first()->count();
        m_labs.clear();
        // From the second posted file on, the lab is gone: every connection
        // breaks, the upload's, its control's and the session's.
        ZelkHttpServer::Reply gone;
        gone.closeUnanswered = true;
        gone.resetOnClose = reset;
        ZelkHttpServer& lab = m_labs.lab(0);
        lab.setFault("/upload", gone, 2, 100000);
        for (const QByteArray& root : {QByteArray("uploadctrl_request"), QByteArray("orderfinish_request"),
                                       QByteArray("endsession_request")})
            lab.setXtciFault(root, gone, root == "uploadctrl_request" ? 2 : 1, 100000);

        QStringList pages;
        {
            ZelkScriptedRequester scripted;
            scripted.setOnRequest([](const ZelkScriptedRequester::Request& request) {
                OrderEndToEnd::shotOfMessage(request, QStringLiteral("labgone-message"));
            });
            scripted << ZelkScriptedRequester::Answer::returnKey() << ZelkScriptedRequester::Answer::returnKey();
            QVERIFY(runWizard(&pages));
            // One message: the connection broke, the order may be sent again.
            QStringList texts;
            for (const ZelkScriptedRequester::Request& request : scripted.requests())
                texts << request.title + QStringLiteral(": ") + request.text;
            QVERIFY2(scripted.count() == 1, qPrintable(texts.join(QLatin1Char('\n'))));
            const QString text = scripted.lastRequest().text;
            QVERIFY2(text.contains(QStringLiteral("Verbindung")) && text.contains(QStringLiteral("noch einmal senden"))
                         && !text.contains(QStringLiteral("Bugreport")),
                     qPrintable(text));
        }
        QVERIFY2(!pages.contains(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        QCOMPARE(ordered.first()->count(), lines);
        QVERIFY(!ETRoot::mainWindow()->findChild<ETOrderWizard*>());

        lab.clearFaults();
        lab.clearRequests();
        ++m_orders;
        if (!resend) {
            ETOrderGroup::instance()->removeAll();
            return;
        }

        // The lab is back: the same line is ordered again and arrives.
        {
            ZelkScriptedRequester scripted;
            // The program's update check after an online order.
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(runWizard(&pages));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        QCOMPARE(ordered.first()->count(), 0);
        // Each declaration counts as an order at the lab: the resent one is
        // the latest and holds every file.
        ++m_orders;
        const QDir arrived(m_received + QStringLiteral("/order-%1").arg(m_orders));
        QVERIFY2(arrived.entryList(QDir::Files).size() >= m_pictures.size(), qPrintable(arrived.path()));
    }
};

ZELK_TEST_MAIN(TestOrderLabGone)
#include "tst_orderlabgone.moc"
