// An order through the whole program, offscreen, against the local lab: a
// photo book made in the editor goes into the cart and the cart page's
// start runs the order wizard, which a driver fills and clicks through page
// by page. Online: the lab hears the order's requests in order and receives
// every prepared file intact; afterwards the order folder and the ordered
// order are empty and the start page shows. On a CD burnt here the image
// burner writes the chosen ISO file with the prepared files, "order.txt",
// "Offline2.clt" and the pad file, and no lab request is made; on a CD sent
// by mail the key-account folder is named after the lab's order id and
// holds the lab's order text. Screenshots of the pages are kept when
// ZELK_SCREENSHOTS names a folder.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETCDBurnerIsoImage.h"
#include "ETConfigEditor.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOrder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>

#include <mutex>

class TestOrderEndToEnd : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_resources;
    QString m_received;
    QString m_orderFolder;
    std::mutex m_mutex;
    QMap<QString, OrderEndToEnd::FileSum> m_atUpload;

    static void shot(QWidget* widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ZELK_SCREENSHOTS");
        if (!folder.isEmpty())
            widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The files of an ISO image, extracted into a new folder; empty when
    // xorriso failed.
    static QString extractImage(const QString& image)
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("image"));
        QProcess xorriso;
        xorriso.start(QStringLiteral("xorriso"), {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"),
                                                  image, QStringLiteral("-extract"), QStringLiteral("/"), folder});
        if (!xorriso.waitForFinished(120000) || xorriso.exitCode() != 0)
            return QString();
        return folder;
    }
    // The names that "xorriso -indev <image> -find" lists.
    static QStringList listImage(const QString& image)
    {
        QProcess xorriso;
        xorriso.start(QStringLiteral("xorriso"), {QStringLiteral("-indev"), image, QStringLiteral("-find")});
        if (!xorriso.waitForFinished(120000) || xorriso.exitCode() != 0)
            return {};
        QStringList names;
        for (const QString& line : QString::fromUtf8(xorriso.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            QString name = line.trimmed();
            if (name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))
                name = name.mid(1, name.size() - 2);
            if (!name.isEmpty())
                names << QFileInfo(name).fileName();
        }
        return names;
    }
    // On the burner page: the image burner and the file.
    static void chooseImageBurner(ETOrderWizard* wizard, const QString& image)
    {
        QWidget* page = wizard->currentScreen()->widget();
        auto* box = page->findChild<QComboBox*>(QStringLiteral("burnerCombo"));
        auto* edit = page->findChild<QLineEdit*>(QStringLiteral("isoTargetEdit"));
        if (!box || !edit)
            return;
        box->setCurrentIndex(box->findText(ETCDBurnerIsoImage::instance()->externalName()));
        edit->selectAll();
        QTest::keyClicks(edit, image);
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
        // The files as they lie when the upload starts, before the
        // processing screen empties the folder.
        lab.uploadStarts = [this] {
            const auto sums = OrderEndToEnd::fileSums(m_orderFolder);
            std::scoped_lock lock(m_mutex);
            m_atUpload = sums;
        };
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
                                    QStringLiteral("/upload"), QStringLiteral("orderfinish_request"),
                                    QStringLiteral("endsession_request")}) {
            const qsizetype found = roots.indexOf(root, at);
            QVERIFY2(found >= 0, qPrintable(root + QStringLiteral(" in ") + roots.join(QLatin1Char(' '))));
            at = found;
        }
        // Every file of the order folder arrived intact.
        QMap<QString, OrderEndToEnd::FileSum> sent;
        {
            std::scoped_lock lock(m_mutex);
            sent = m_atUpload;
        }
        QVERIFY(!sent.isEmpty());
        const auto received = OrderEndToEnd::fileSums(m_received + QStringLiteral("/order-1"));
        for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
            const QString name = QFileInfo(it.key()).fileName();
            QVERIFY2(received.contains(name), qPrintable(name));
            QVERIFY2(received.value(name) == it.value(), qPrintable(name));
        }
        // Afterwards: the order folder and the ordered order are empty, the
        // start page shows.
        QVERIFY(QDir(m_orderFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(ordered.first()->count(), 0);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }

    void cdBurntHereWritesTheChosenImage()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart());
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setOrderWay(1, 0);
        m_labs.clear();
        const QString image = ZelkTest::makeTempDir(QStringLiteral("iso")) + QStringLiteral("/bestellung.iso");
        QString finalText;
        QStringList prepared;

        ZelkScriptedRequester scripted;
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 240000;
        driver.onPage = [&](ETOrderWizard* wizard, const QString& page) {
            if (page == QLatin1String("BurnParameter"))
                chooseImageBurner(wizard, image);
            if (page == QLatin1String("CDFinal")) {
                if (auto* text = wizard->currentScreen()->widget()->findChild<QLabel*>(QStringLiteral("cdFinalText")))
                    finalText = text->text();
            }
            shot(wizard, QStringLiteral("cd-") + page);
        };
        auto* start = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("cartStartButton"));
        QVERIFY(start && start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        qInfo().noquote() << driver.log.join(QLatin1Char('\n'));
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(driver.pages, (QStringList{QStringLiteral("Address"), QStringLiteral("BurnParameter"),
                                            QStringLiteral("ProcessOrder"), QStringLiteral("CDFinal")}));
        QVERIFY2(finalText.startsWith(QStringLiteral("<qt>Ein ISO-Image wurde unter %1 erzeugt.").arg(image)),
                 qPrintable(finalText));

        const QStringList listed = listImage(image);
        for (const QString& name : {QStringLiteral("order.txt"), QStringLiteral("Offline2.clt"), QStringLiteral("zzz.pad"),
                                    QStringLiteral("data.qpt")})
            QVERIFY2(listed.contains(name), qPrintable(name + QStringLiteral(" in ") + listed.join(QLatin1Char(' '))));
        QVERIFY2(listed.size() > 5, qPrintable(listed.join(QLatin1Char(' '))));
        const QString extracted = extractImage(image);
        QVERIFY(!extracted.isEmpty());
        const auto files = OrderEndToEnd::fileSums(extracted);
        bool pad = false;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (QFileInfo(it.key()).fileName() == QLatin1String("zzz.pad")) {
                QCOMPARE(it.value().size, qint64(1048576));
                pad = true;
            }
        }
        QVERIFY(pad);
        QVERIFY(m_labs.lab(0).requests().isEmpty());
    }

    void cdByMailKeepsTheLabsOrderText()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart());
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setOrderWay(1, 1);
        m_labs.clear();
        const QString image = ZelkTest::makeTempDir(QStringLiteral("iso")) + QStringLiteral("/post.iso");
        QString mailText;

        ZelkScriptedRequester scripted;
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 240000;
        driver.onPage = [&](ETOrderWizard* wizard, const QString& page) {
            if (page == QLatin1String("BurnParameter"))
                chooseImageBurner(wizard, image);
            if (page == QLatin1String("CDMailOrderBurn")) {
                if (auto* text = wizard->currentScreen()->widget()->findChild<QLabel*>(QStringLiteral("cdFinalText")))
                    mailText = text->text();
            }
            shot(wizard, QStringLiteral("cdmail-") + page);
        };
        auto* start = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("cartStartButton"));
        QVERIFY(start && start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        qInfo().noquote() << driver.log.join(QLatin1Char('\n'));
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(driver.pages.contains(QStringLiteral("CDMailOrderBurn")), qPrintable(driver.pages.join(QLatin1Char(' '))));
        QVERIFY2(mailText.contains(ETKeyAccountTexts::instance()->text(7)), qPrintable(mailText));
        const QString extracted = extractImage(image);
        QVERIFY(!extracted.isEmpty());
        QDirIterator folders(extracted, {QStringLiteral("A_1")}, QDir::Dirs, QDirIterator::Subdirectories);
        QVERIFY(folders.hasNext());
        const QString orderText = QString::fromUtf8(ZelkTest::readFile(folders.next() + QStringLiteral("/order.txt")));
        QVERIFY2(orderText.startsWith(QStringLiteral("Demo-Bestellung A-1")), qPrintable(orderText));
    }
};

ZELK_TEST_MAIN(TestOrderEndToEnd)
#include "tst_orderendtoend.moc"
