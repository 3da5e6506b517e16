// An order through the whole program, offscreen, against the local lab: a
// photo book made in the editor goes into the cart and the cart page's
// start runs the order wizard, which a driver fills and clicks through page
// by page as a new customer. Online: the lab hears the order's requests in
// order; afterwards the order folder and the ordered order are empty and
// the start page shows. Screenshots of the pages are kept when
// ZELK_SCREENSHOTS names a folder.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETConfigEditor.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOrder.h"

#include <QAbstractButton>
#include <QMainWindow>

class TestOrderEndToEnd : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_resources;
    QString m_received;
    QString m_orderFolder;

    static void shot(QWidget* widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ZELK_SCREENSHOTS");
        if (!folder.isEmpty())
            widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        QVERIFY(m_labs.start(m_resources));
        m_received = ZelkTest::makeTempDir(QStringLiteral("received"));
        m_orderFolder = ETImageDiskHandlingPool::defaultOrderFolderPath();
        ZelkLabXtci::DemoOrderLab::Options lab;
        lab.resourceFolder = m_resources;
        lab.receivedFolder = m_received;
        ZelkLabXtci::DemoOrderLab::install(m_labs.lab(0), lab);
        QVERIFY(OrderEndToEnd::startWithPictures());
        ETConfigEditor::instance()->setEnableAssistant(false);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        ETRoot::mainWindow()->resize(1280, 1024);
    }

    void onlineOrderReachesTheLab()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart());
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setOrderWay(0, 0);
        QList<ETOrder*> ordered = cart->nonEmptyOrders();
        QCOMPARE(ordered.size(), 1);
        m_labs.clear();

        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 240000;
        driver.onPage = [](ETOrderWizard* wizard, const QString& page) {
            shot(wizard, QStringLiteral("online-") + page);
        };
        auto* start = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("cartStartButton"));
        QVERIFY(start && start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        qInfo().noquote() << driver.log.join(QLatin1Char('\n'));
        QVERIFY2(driver.pages.contains(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));

        // The order's requests in order.
        const QStringList roots = ZelkLabXtci::receivedRoots(m_labs.lab(0));
        qsizetype at = 0;
        for (const QString& root : {QStringLiteral("session_request"), QStringLiteral("orderdeclaration_request"),
                                    QStringLiteral("uploadctrl_request"), QStringLiteral("orderfinish_request"),
                                    QStringLiteral("endsession_request")}) {
            const qsizetype found = roots.indexOf(root, at);
            QVERIFY2(found >= 0, qPrintable(root + QStringLiteral(" in ") + roots.join(QLatin1Char(' '))));
            at = found;
        }
        // Afterwards: the order folder and the ordered order are empty, the
        // start page shows.
        QVERIFY(QDir(m_orderFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(ordered.first()->count(), 0);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }
};

ZELK_TEST_MAIN(TestOrderEndToEnd)
#include "tst_orderendtoend.moc"
