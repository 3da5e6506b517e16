// An online order through the whole program when the disk is too full for
// it, offscreen, against the local lab: a photo book made in the editor goes
// into the cart and a new customer orders it through the wizard, while the
// file system says that little is free. Before anything is prepared or sent
// the customer reads how much space the order needs in its folder (the
// private work folder in the user's cache on disk, not the runtime folder in
// memory) and how much is free; the wizard closes and the line stays. With
// room again the same line is ordered. Screenshots are kept when
// ZELK_SCREENSHOTS names a folder.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "ETImageDiskHandlingPool.h"
#include "ETOrder.h"
#include "ETOrderSpace.h"

#include <QMainWindow>
#include <QStandardPaths>

class TestOrderDiskSpace : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

    bool runWizard(QStringList* pages)
    {
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        driver.onPage = [](ETOrderWizard* wizard, const QString& page) {
            AppTest::shot(wizard, QStringLiteral("diskspace-") + page);
        };
        if (!OrderEndToEnd::clickCartStart())
            return false;
        *pages = driver.pages;
        return !driver.timedOut;
    }

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanup() { ETOrderSpace::setFreeSpaceProvider({}); }

    void aFullDiskIsToldWithTheSpaceNeeded()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        const QList<ETOrder*> ordered = ETOrderGroup::instance()->nonEmptyOrders();
        QCOMPARE(ordered.size(), 1);
        const int lines = ordered.first()->count();
        const qint64 needed = ETOrderSpace::preparedBytes(ordered);
        QVERIFY(needed > 0);
        const qint64 free = needed / 3;
        QStringList asked;
        ETOrderSpace::setFreeSpaceProvider([&asked, free](const QString& folder) {
            asked << folder;
            return free;
        });
        m_labs.clear();

        QStringList pages;
        {
            ZelkScriptedRequester scripted;
            scripted.setOnRequest([](const ZelkScriptedRequester::Request& request) {
                OrderEndToEnd::shotOfMessage(request, QStringLiteral("diskspace-message"));
            });
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(runWizard(&pages));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            const ZelkScriptedRequester::Request message = scripted.lastRequest();
            QCOMPARE(message.title, QStringLiteral("Zu wenig Speicherplatz"));
            const QString folder = ETImageDiskHandlingPool::defaultOrderFolderPath();
            QVERIFY2(message.text.contains(QDir::toNativeSeparators(folder)) && message.text.contains(ETOrderSpace::sizeText(needed))
                         && message.text.contains(ETOrderSpace::sizeText(free)),
                     qPrintable(message.text));
            // The order folder is on disk, in the user's cache.
            QVERIFY2(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/'))
                         && !folder.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")),
                     qPrintable(folder));
        }
        QVERIFY(asked.contains(ETImageDiskHandlingPool::defaultOrderFolderPath()));
        QVERIFY2(!pages.contains(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        // Nothing was declared; the line stays.
        QVERIFY(!ZelkLabXtci::receivedRoots(m_labs.lab(0)).contains(QStringLiteral("orderdeclaration_request")));
        QCOMPARE(ordered.first()->count(), lines);

        // With room again the order goes through.
        ETOrderSpace::setFreeSpaceProvider([needed](const QString&) { return needed * 2; });
        {
            ZelkScriptedRequester scripted;
            // The program's update check after an online order.
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(runWizard(&pages));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        QCOMPARE(ordered.first()->count(), 0);
    }
};

ZELK_TEST_MAIN(TestOrderDiskSpace)
#include "tst_orderdiskspace.moc"
