// "Abbrechen" pressed while an online order is being sent, through the whole
// program against the local lab, at the moments that matter:
// - after the lab has confirmed the order (its finish answered with the
//   order number), while the run ends its session or after the run has
//   ended but before the window took that up (a window lagging behind a
//   large upload): too late to cancel. The wizard shows the confirmation,
//   the cart forgets the order, nothing is ended with "abort", and pressing
//   the cart's order button again orders nothing twice;
// - just before the lab confirms (during the upload): a real cancel, nothing
//   is finished and the order stays in the cart;
// - with two orders, the first confirmed and the cancel during the second:
//   the first leaves the cart and the user is told its number, the second
//   stays;
// - with the lab frozen: the window answers within a few seconds;
// - and "Fertig" after a confirmed order with the lab gone asks nothing.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETOrder.h"
#include "ETPlatformIndependent.h"
#include "ETWizardScreenNetFinal.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Presses the order wizard's "Abbrechen" once with the mouse, as soon as
// `when` is true; with lagMs the window is busy that long first (the
// press then waits in its queue, as behind a large upload's progress).
class LateCancelPress : public QObject
{
public:
    LateCancelPress(std::function<bool()> when, int lagMs)
        : m_when(std::move(when))
        , m_lagMs(lagMs)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &LateCancelPress::tick);
        m_timer.start();
    }

    bool pressed = false;
    // How long the press held the window (until the click returned).
    qint64 heldMs = -1;

private:
    void tick()
    {
        if (pressed)
            return;
        auto* wizard = qobject_cast<ETOrderWizard*>(QApplication::activeModalWidget());
        if (!wizard || !wizard->isVisible() || !wizard->cancelButton() || !m_when())
            return;
        pressed = true;
        if (m_lagMs > 0)
            QThread::msleep(m_lagMs);
        QElapsedTimer held;
        held.start();
        QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
        heldMs = held.elapsed();
    }

    std::function<bool()> m_when;
    int m_lagMs = 0;
    QTimer m_timer;
};

// The lab requests of that root element received so far.
int lateCancelCount(const ZelkHttpServer& lab, const QString& root)
{
    return int(ZelkLabXtci::receivedRoots(lab).count(root));
}

// The end-of-session requests with the mode "abort".
int lateCancelAborts(const ZelkHttpServer& lab)
{
    int aborts = 0;
    for (const ZelkHttpServer::Request& request : lab.requests()) {
        if (request.root == "endsession_request" && request.body.contains("abort"))
            ++aborts;
    }
    return aborts;
}

} // namespace

class TestOrderLateCancel : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;
    // The first upload of an order that the lab holds back for a while (its
    // number among the uploads since the last reset), and the count.
    std::atomic<int> m_uploadStarts{0};
    std::atomic<int> m_holdUpload{0};

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    void resetLab()
    {
        lab().clearFaults();
        lab().clearRequests();
        m_uploadStarts = 0;
        m_holdUpload = 0;
    }

    // A photo book in the cart for an online order at the shop, the lab's
    // requests and faults forgotten: the cart's one order, null when that
    // failed.
    ETOrder* bookInCart()
    {
        if (!OrderEndToEnd::bookIntoCart(m_pictures) || !OrderEndToEnd::chooseOrderSource(0, 0))
            return nullptr;
        const QList<ETOrder*> ordered = ETOrderGroup::instance()->nonEmptyOrders();
        resetLab();
        return ordered.size() == 1 ? ordered.first() : nullptr;
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        QVERIFY(OrderEndToEnd::startOrderLab(m_labs, resources, QString(), [this] {
            if (++m_uploadStarts == m_holdUpload)
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        }));
        OrderEndToEnd::shortenSleeps();
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1024), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { ETPlatformIndependent::setSleepOverride({}); }

    void cleanup() { ETOrderGroup::instance()->removeAll(); }

    void cancelAfterTheLabConfirmedIsNoCancel_data()
    {
        QTest::addColumn<int>("lagMs");
        QTest::newRow("while the session ends") << 0;
        QTest::newRow("after the run, the window lagging") << 2500;
    }

    void cancelAfterTheLabConfirmedIsNoCancel()
    {
        QFETCH(int, lagMs);
        ETOrder* ordered = bookInCart();
        QVERIFY(ordered);
        // The run's end of the session takes a moment: the press comes
        // between the lab's confirmation and the last page.
        ZelkHttpServer::Reply slowEnd = ZelkLabXtci::quiet("endsession_request");
        slowEnd.delayMs = 1200;
        lab().setXtciFault("endsession_request", slowEnd, 1, 100);

        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        LateCancelPress press([this] { return lateCancelCount(lab(), QStringLiteral("endsession_request")) > 0
                                              && lateCancelCount(lab(), QStringLiteral("orderfinish_request")) > 0; },
                              lagMs);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        QString confirmation;
        int abortsBeforeFertig = -1;
        driver.onPage = [&](ETOrderWizard* wizard, const QString& page) {
            auto* last = qobject_cast<ETWizardScreenNetFinal*>(wizard->currentScreen());
            if (!last)
                return;
            AppTest::shot(wizard, QStringLiteral("latecancel-%1-NetFinal").arg(lagMs));
            confirmation = last->browser()->toPlainText();
            abortsBeforeFertig = lateCancelAborts(lab());
        };
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY(press.pressed);
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The wizard showed the confirmation with the order number.
        QVERIFY2(driver.pages.endsWith(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));
        QVERIFY2(confirmation.contains(QRegularExpression(QStringLiteral("Auftragsnummer:\\s*A-\\d+"))),
                 qPrintable(confirmation));
        // Nothing was ended with "abort": the order is done.
        QCOMPARE(abortsBeforeFertig, 0);
        QCOMPARE(lateCancelAborts(lab()), 0);
        QCOMPARE(lateCancelCount(lab(), QStringLiteral("orderfinish_request")), 1);
        // The cart forgot the order.
        QCOMPARE(ordered->count(), 0);
        QCOMPARE(ETOrderGroup::instance()->count(), 0);

        // Pressing the order button again orders nothing twice.
        {
            ZelkScriptedRequester again;
            again << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            OrderWizardTest::Driver second;
            second.timeoutMs = 60000;
            OrderEndToEnd::showCartPage();
            OrderEndToEnd::clickCartStart();
        }
        QCOMPARE(lateCancelCount(lab(), QStringLiteral("orderfinish_request")), 1);
        QCOMPARE(lateCancelCount(lab(), QStringLiteral("orderdeclaration_request")), 1);
    }

    void cancelBeforeTheLabConfirmsCancels()
    {
        ETOrder* ordered = bookInCart();
        QVERIFY(ordered);
        const int lines = ordered->count();
        // The lab holds the upload back: the press comes just before it
        // would finish the order.
        m_holdUpload = 1;

        ZelkScriptedRequester scripted;
        LateCancelPress press([this] { return m_uploadStarts.load() >= 1; }, 0);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY(press.pressed);
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        // A real cancel: the wizard closed without a word, nothing finished.
        QVERIFY2(scripted.count() == 0, qPrintable(scripted.lastRequest().text));
        QVERIFY2(!driver.pages.contains(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));
        QVERIFY(!ETRoot::mainWindow()->findChild<ETOrderWizard*>());
        QCOMPARE(lateCancelCount(lab(), QStringLiteral("orderfinish_request")), 0);
        QCOMPARE(ordered->count(), lines);
    }

    void cancelDuringTheSecondOrderKeepsTheFirstOrdered()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(0, 4)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        const QList<ETOrder*> ordered = ETOrderGroup::instance()->nonEmptyOrders();
        QCOMPARE(ordered.size(), 2);
        const int secondLines = ordered.at(1)->count();
        resetLab();
        // The second order's upload is held back: the press comes while the
        // first is confirmed and the second is on its way.
        m_holdUpload = 2;

        ZelkScriptedRequester scripted;
        scripted.setOnRequest([](const ZelkScriptedRequester::Request& request) {
            OrderEndToEnd::shotOfMessage(request, QStringLiteral("latecancel-second-message"));
        });
        scripted << ZelkScriptedRequester::Answer::returnKey();
        LateCancelPress press([this] { return m_uploadStarts.load() >= 2; }, 0);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY(press.pressed);
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY(!ETRoot::mainWindow()->findChild<ETOrderWizard*>());
        QCOMPARE(lateCancelCount(lab(), QStringLiteral("orderfinish_request")), 1);
        // The first order is placed and gone from the cart, the second stays.
        QCOMPARE(ordered.at(0)->count(), 0);
        QCOMPARE(ordered.at(1)->count(), secondLines);
        // The user is told which order the lab took, with its number, and
        // that the other stays in the cart.
        QCOMPARE(scripted.count(), 1);
        const QString text = scripted.lastRequest().text;
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("A-\\d+"))) && text.contains(QStringLiteral("Warenkorb")),
                 qPrintable(text));
    }

    void cancelWithTheLabFrozenAnswersAtOnce()
    {
        ETOrder* ordered = bookInCart();
        QVERIFY(ordered);
        const int lines = ordered->count();
        // From the declaration on the lab takes every request and answers
        // nothing.
        ZelkHttpServer::Reply frozen;
        frozen.silent = true;
        for (const QByteArray& root : {QByteArray("orderdeclaration_request"), QByteArray("uploadctrl_request"),
                                      QByteArray("orderfinish_request"), QByteArray("endsession_request")})
            lab().setXtciFault(root, frozen, 1, 100);

        ZelkScriptedRequester scripted;
        LateCancelPress press([this] { return lateCancelCount(lab(), QStringLiteral("orderdeclaration_request")) > 0; },
                              300);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 300000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY(press.pressed);
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        // The window answered the cancel within a few seconds.
        QVERIFY2(press.heldMs >= 0 && press.heldMs < 5000, qPrintable(QString::number(press.heldMs)));
        QVERIFY(!ETRoot::mainWindow()->findChild<ETOrderWizard*>());
        QVERIFY2(scripted.count() == 0, qPrintable(scripted.lastRequest().text));
        QCOMPARE(lateCancelCount(lab(), QStringLiteral("orderfinish_request")), 0);
        QCOMPARE(ordered->count(), lines);
        lab().clearFaults();
    }

    // Last: the lab stops for good.
    void fertigWithTheLabGoneAsksNothing()
    {
        QVERIFY(bookInCart());
        ZelkScriptedRequester scripted;
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        driver.onPage = [this](ETOrderWizard* wizard, const QString& page) {
            if (page != QLatin1String("NetFinal"))
                return;
            AppTest::shot(wizard, QStringLiteral("latecancel-labgone-NetFinal"));
            lab().stop();
        };
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(driver.pages.endsWith(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));
        // "Fertig" closed the wizard without a question.
        QStringList texts;
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            texts << request.title + QStringLiteral(": ") + request.text;
        QVERIFY2(scripted.count() == 0, qPrintable(texts.join(QLatin1Char('\n'))));
        QVERIFY(!ETRoot::mainWindow()->findChild<ETOrderWizard*>());
        QCOMPARE(ETOrderGroup::instance()->count(), 0);
    }
};

ZELK_TEST_MAIN(TestOrderLateCancel)
#include "tst_orderlatecancel.moc"
