// The log and the progress display of an order as a returning customer
// places it, offscreen, against the local lab: a customer registered with a
// first order logs in again and orders a photo book and a desk calendar
// (two orders) by post. The log tells each customer field the lab's reply
// lacks and each key account without a session once, not once a question;
// the processing screen's bar shows a figure from the start of each
// preparation ("Produkte vorbereiten").
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "ETProcessOrderThread.h"
#include "ETProcessOrderWidgetShowProgress.h"
#include "ETWizardScreenProcessOrder.h"

#include <QApplication>
#include <QHash>
#include <QProgressBar>

namespace {

// Runs the cart's wizard for the customer; the pages met.
QStringList orderLogRun(const OrderWizardTest::Customer& customer, QStringList* log)
{
    ZelkScriptedRequester scripted;
    // The program's update check after an online order.
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    const QStringList pages = OrderEndToEnd::runCartWizard(customer, 180000, {}, log);
    *log << scripted.errors();
    return pages;
}

} // namespace

class TestOrderLog : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { ETWizardScreenProcessOrder::setThreadFactory({}); }

    void aReturningCustomersOrderTellsEachStateOnce()
    {
        OrderWizardTest::Customer customer;
        customer.email = QStringLiteral("kommt.wieder@example.org");
        QStringList log;
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        QStringList pages = orderLogRun(customer, &log);
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(log.join(QLatin1Char('\n'))));

        // The second order: logged in, by post, two key accounts. Each
        // preparation's bar is looked at right after its task started.
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(0, 4)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        QStringList preparations;
        QObject probe;
        ETWizardScreenProcessOrder::setThreadFactory([&] {
            auto* thread = new ETProcessOrderThread;
            // Connected once the thread runs, after the screen's own display:
            // the display has taken the task when the look comes, and the
            // thread waits for the look, so no later task is shown yet.
            connect(
                thread, &QThread::started, thread,
                [&probe, &preparations, thread] {
                    connect(
                        thread, &ETProcessOrderThread::startNewTask, &probe,
                        [&preparations](const QString& task) {
                            if (task != QLatin1String("Produkte vorbereiten"))
                                return;
                            auto* wizard = qobject_cast<ETOrderWizard*>(QApplication::activeModalWidget());
                            auto* screen = wizard
                                ? qobject_cast<ETWizardScreenProcessOrder*>(wizard->currentScreen())
                                : nullptr;
                            auto* bar = screen ? screen->progressWidget()->findChild<QProgressBar*>() : nullptr;
                            preparations << (bar ? bar->text() : QStringLiteral("(no bar)"));
                        },
                        Qt::BlockingQueuedConnection);
                },
                Qt::DirectConnection);
            return thread;
        });
        customer.newUser = false;
        ZelkTest::MessageRecorder messages;
        pages = orderLogRun(customer, &log);
        ETWizardScreenProcessOrder::setThreadFactory({});
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(!pages.contains(QStringLiteral("Registration")), qPrintable(pages.join(QLatin1Char(' '))));

        // Each state is told once.
        QHash<QString, int> told;
        for (const QString& line : messages.messages()) {
            if (line.startsWith(QStringLiteral("Feld nicht gefunden: "))
                || line.startsWith(QStringLiteral("Warning: No valid Session for keyaccount ")))
                ++told[line];
        }
        for (auto it = told.cbegin(); it != told.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1 times: %2").arg(it.value()).arg(it.key())));

        // Both preparations showed a figure from their start.
        QCOMPARE(preparations.size(), 2);
        for (const QString& figure : std::as_const(preparations))
            QVERIFY2(figure.endsWith(QLatin1Char('%')), qPrintable(preparations.join(QLatin1Char('|'))));
    }
};

ZELK_TEST_MAIN(TestOrderLog)
#include "tst_orderlog.moc"
