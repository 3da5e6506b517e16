// The demo of a new customer's order: zelk-lab started as scripts/run starts
// it, the main window built in this process on a copy of the demo resources
// with the options scripts/run passes ("-S <lab>/xtci%p/controller -Y"); a
// photo book made from the pictures the program was started with goes into
// the cart, and a new customer registers and orders through every page of
// the wizard with clicks and typing. The lab's folder ends with the order's
// files. Offscreen under CTest; by hand under a display, e.g.
//   ZELK_SCREENSHOTS=<folder> QT_QPA_PLATFORM=xcb
//     xvfb-run -a -s '-screen 0 1280x1024x24' bin/tst_app_orderdemo
// each wizard page is then saved as "<nn>-<page>.png" in the folder.
#include "ZelkTestShots.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETOrder.h"
#include "zelk.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QProcess>

class TestOrderDemo : public QObject
{
    Q_OBJECT

    QProcess m_lab;
    QString m_received;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        m_received = ZelkTest::makeTempDir(QStringLiteral("lab-received"));
        QString why;
        QVERIFY2(OrderEndToEnd::startLabAsScriptsRun(m_lab, m_received, &why), qPrintable(why));

        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1000), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        m_lab.terminate();
        m_lab.waitForFinished(10000);
    }

    void aNewCustomerOrdersABook()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        const QString folder = ZelkTest::screenshotFolder();
        if (!folder.isEmpty())
            ETRoot::mainWindow()->grab().save(folder + QStringLiteral("/00-Warenkorb.png"));
        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        int number = 0;
        driver.onPage = [&](ETOrderWizard* wizard, const QString& page) {
            if (folder.isEmpty())
                return;
            // Let the page settle (pictures, layouts) before its picture.
            QTest::qWait(300);
            wizard->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder).arg(++number, 2, 10, QLatin1Char('0')).arg(page));
        };
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        qInfo().noquote() << "pages:" << driver.pages.join(QLatin1Char(' '));
        QVERIFY2(driver.pages.value(0) == QLatin1String("Login") && driver.pages.contains(QStringLiteral("Registration")),
                 qPrintable(driver.pages.join(QLatin1Char(' '))));
        QVERIFY2(driver.pages.endsWith(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));
        // The lab's folder ends with the order.
        QVERIFY(QDir(m_received + QStringLiteral("/order-1")).entryList(QDir::Files).size() >= m_pictures.size());
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }
};

ZELK_TEST_MAIN(TestOrderDemo)
#include "tst_orderdemo.moc"
