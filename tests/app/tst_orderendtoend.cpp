// An online order through the whole program, offscreen, against the local
// lab: a photo book made in the editor from the pictures the program was
// started with goes into the cart, and the cart page's start runs the order
// wizard, which a driver fills and clicks through page by page as a new
// customer. The lab hears the order's requests in order, the declaration
// names every prepared file, and every file arrives intact; afterwards the
// order folder and the ordered order are empty, the start page shows and
// the book is gone with its line. Screenshots of the pages are kept when
// ZELK_SCREENSHOTS names a folder.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderItem.h"

#include <QAbstractButton>
#include <QDomDocument>
#include <QMainWindow>
#include <QPointer>

#include <mutex>

class TestOrderEndToEnd : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_resources;
    QString m_received;
    QString m_orderFolder;
    QStringList m_pictures;
    std::mutex m_mutex;
    QMap<QString, OrderEndToEnd::FileSum> m_atUpload;

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        m_received = ZelkTest::makeTempDir(QStringLiteral("received"));
        m_orderFolder = ETImageDiskHandlingPool::defaultOrderFolderPath();
        // The files as they lie when the upload starts, before the
        // processing screen empties the folder.
        const auto filesAtUpload = [this] {
            const auto sums = OrderEndToEnd::fileSums(m_orderFolder);
            std::scoped_lock lock(m_mutex);
            m_atUpload = sums;
        };
        QVERIFY(OrderEndToEnd::startOrderLab(m_labs, m_resources, m_received, filesAtUpload));
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1024), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void onlineOrderReachesTheLab()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        QList<ETOrder*> ordered = cart->nonEmptyOrders();
        QCOMPARE(ordered.size(), 1);
        QCOMPARE(ordered.first()->count(), 1);
        QPointer<ETOrderableItem> book = ordered.first()->orderItems().first()->orderableItem();
        QVERIFY(qobject_cast<ETItemPrintFun*>(book));
        m_labs.clear();

        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        driver.onPage = [](ETOrderWizard* wizard, const QString& page) {
            AppTest::shot(wizard, QStringLiteral("online-") + page);
        };
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        qInfo().noquote() << "pages:" << driver.pages.join(QLatin1Char(' '));
        QVERIFY2(driver.pages.contains(QStringLiteral("Registration")), qPrintable(driver.pages.join(QLatin1Char(' '))));
        QVERIFY2(driver.pages.endsWith(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));

        // The order's requests in order.
        const QStringList roots = ZelkLabXtci::receivedRoots(m_labs.lab(0));
        qsizetype at = 0;
        for (const QString& root : {QStringLiteral("session_request"), QStringLiteral("orderdeclaration_request"),
                                    QStringLiteral("uploadctrl_request"), QStringLiteral("/upload"),
                                    QStringLiteral("orderfinish_request"),
                                    QStringLiteral("endsession_request")}) {
            const qsizetype found = roots.indexOf(root, at);
            QVERIFY2(found >= 0, qPrintable(root + QStringLiteral(" in ") + roots.join(QLatin1Char(' '))));
            at = found;
        }
        // The declaration names the prepared files: one per picture of the
        // book at least, each lying in the order folder when the upload
        // started.
        QStringList declared;
        for (const QDomDocument& declaration : OrderEndToEnd::receivedDeclarations(m_labs.lab(0)))
            OrderEndToEnd::declaredFiles(declaration.documentElement(), &declared);
        QMap<QString, OrderEndToEnd::FileSum> sent;
        {
            std::scoped_lock lock(m_mutex);
            sent = m_atUpload;
        }
        QStringList sentNames;
        for (auto it = sent.cbegin(); it != sent.cend(); ++it)
            sentNames << QFileInfo(it.key()).fileName();
        QVERIFY2(declared.size() >= m_pictures.size(), qPrintable(declared.join(QLatin1Char(' '))));
        for (const QString& name : std::as_const(declared))
            QVERIFY2(sentNames.contains(name), qPrintable(name + QStringLiteral(" not in ") + sentNames.join(QLatin1Char(' '))));
        // Every file of the order folder arrived intact.
        const auto received = OrderEndToEnd::fileSums(m_received + QStringLiteral("/order-1"));
        for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
            const QString name = QFileInfo(it.key()).fileName();
            QVERIFY2(received.contains(name), qPrintable(name));
            QVERIFY2(received.value(name) == it.value(), qPrintable(name));
        }
        // Afterwards: the order folder and the ordered order are empty, the
        // start page shows, and the book's item went with its line.
        QVERIFY(QDir(m_orderFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(ordered.first()->count(), 0);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
        QTRY_VERIFY(!book);
    }
};

ZELK_TEST_MAIN(TestOrderEndToEnd)
#include "tst_orderendtoend.moc"
