// The order run on its thread against a lab of the test: the order.txt of
// a CD burnt here, the online conversation with and without the web
// payment form, retries the user asks for, the two CD ways' folders, no
// half order counted as done, and cancels that end every wait.
#include "OrderRunTestSupport.h"
#include "../model/DocumentTestSupport.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETConfigNetwork.h"
#include "ETCoupon.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemFotoBook.h"
#include "ETLabSession.h"
#include "ETMailOrderCDStore.h"
#include "ETNetworking.h"
#include "ETOptimizer.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderTxtBuilder.h"
#include "ETPlatformIndependent.h"
#include "ETProcessOrderThread.h"
#include "ETProductRegistry.h"
#include "ETThreadSanitizer.h"
#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkLabXtci.h"
#include "ZelkScriptedRequester.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

class TestProcessOrderThread : public QObject
{
    Q_OBJECT

    QString m_resources;
    QString m_photos;
    QString m_order;
    ZelkHttpServer m_lab;
    std::shared_ptr<ETLabSession> m_session;
    bool m_labStarted = false;
    OrderRunTestSupport::Customer m_customer;
    std::vector<std::unique_ptr<ETImage>> m_pictures;
    std::mutex m_mutex;
    QList<unsigned int> m_sleeps;
    QList<QUrl> m_opened;
    std::atomic<bool> m_realSleeps{false};

    static ETProductAbstract* product(int id) { return ETProductRegistry::instance()->productById(id); }
    static ETOrderGroup* cart() { return ETOrderGroup::instance(); }

    // The one-second waits of the order thread.
    int secondWaits()
    {
        std::scoped_lock lock(m_mutex);
        return int(m_sleeps.count(1000u));
    }

    QList<QUrl> opened()
    {
        std::scoped_lock lock(m_mutex);
        return m_opened;
    }

    // The lab requests in order: roots, a posted file as "upload".
    static QList<int> finishedKeyAccounts(const ETProcessOrderThread& thread)
    {
        QList<int> numbers;
        for (ETOrder* order : thread.finishedOrders())
            numbers << order->keyAccount();
        return numbers;
    }

    QStringList labRoots() const { return ZelkLabXtci::receivedRoots(m_lab); }

    QList<QByteArray> bodiesOf(const QByteArray& root)
    {
        QList<QByteArray> bodies;
        for (const ZelkHttpServer::Request& request : m_lab.requests()) {
            if (request.root == root)
                bodies << request.body;
        }
        return bodies;
    }

    void addLine(int picture, int productId, int amount = 1)
    {
        QVERIFY(cart()->addItem(m_pictures.at(size_t(picture)).get(), product(productId), amount));
    }

    // A run that waits for an answer the test does not give is cancelled
    // after two minutes: it fails instead of hanging.
    static bool runToEnd(ETProcessOrderThread& thread)
    {
        // The cart as it is now, as the wizard hands it at the start.
        thread.setOrderValue(cart()->orderValue());
        return runTaken(thread);
    }
    static bool runTaken(ETProcessOrderThread& thread)
    {
        QTimer::singleShot(120000, &thread, [&thread] { thread.cancel(); });
        thread.start();
        thread.waitWithEvents();
        return thread.result() != 0;
    }

    QStringList orderFolderEntries() const { return QDir(m_order).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name); }

private slots:
    void initTestCase()
    {
        m_resources = OrderRunTestSupport::useResources();
        QVERIFY(!m_resources.isEmpty());
        QVERIFY(product(9011) && product(9012) && product(9021) && product(1001));
        m_photos = ZelkTest::makeTempDir(QStringLiteral("photos"));
        m_pictures = OrderRunTestSupport::pictures(m_photos, 4, QStringLiteral("bild"));
        ETCustomerAccess::install(&m_customer);
        ETOrderTxtBuilder::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 8, 7)); });
        ETPlatformIndependent::setSleepOverride([this](unsigned int milliseconds) {
            {
                std::scoped_lock lock(m_mutex);
                m_sleeps << milliseconds;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(m_realSleeps ? milliseconds : std::min(milliseconds, 5u)));
        });
        ETPlatformIndependent::setUrlOpener([this](const QUrl& url) {
            std::scoped_lock lock(m_mutex);
            m_opened << url;
            return true;
        });

        QByteArray certificate;
        QByteArray key;
        m_labStarted = ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("tls")), &certificate, &key)
            && m_lab.startTls(certificate, key);
        if (m_labStarted) {
            QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/ca-bundle.crt"), certificate));
            ETConfigNetwork::instance()->setServerURL(m_lab.url(QStringLiteral("/controller")).toString());
            ETConfigNetwork::instance()->setServerDTD(m_lab.url(QStringLiteral("/dtd")).toString());
        }
    }

    void cleanupTestCase()
    {
        cart()->removeAll();
        ETPlatformIndependent::setSleepOverride({});
        ETPlatformIndependent::setUrlOpener({});
        ETOrderTxtBuilder::setClock({});
        ETCustomerAccess::install(nullptr);
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    // A window a test's run asks for after the test ended (a notice queued
    // for the GUI thread) must not wait for an answer in the next test: it
    // fails the test it belongs to.
    void cleanup()
    {
        ZelkScriptedRequester late;
        QCoreApplication::sendPostedEvents();
        for (const ZelkScriptedRequester::Request& request : late.requests())
            QFAIL(qPrintable(QStringLiteral("a window asked after the test: %1").arg(request.text)));
    }

    void init()
    {
        cart()->removeAll();
        for (ETOrder* order : cart()->orders())
            order->setIncluded(true);
        cart()->setInputSource(0);
        cart()->setPayMethod(12);
        m_customer.values = {{QStringLiteral("salutation"), QStringLiteral("Frau")},
                             {QStringLiteral("lastname"), QStringLiteral("Muster")},
                             {QStringLiteral("firstname"), QStringLiteral("Erika")},
                             {QStringLiteral("email"), QStringLiteral("erika@example.invalid")},
                             {QStringLiteral("street"), QStringLiteral("Hauptstraße 1")},
                             {QStringLiteral("zip"), QStringLiteral("12345")},
                             {QStringLiteral("city"), QStringLiteral("Musterstadt")},
                             {QStringLiteral("country"), QStringLiteral("Deutschland")}};
        m_customer.countryId = QStringLiteral("DE");
        m_order = ZelkTest::makeTempDir(QStringLiteral("kvb"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(m_order));
        {
            std::scoped_lock lock(m_mutex);
            m_sleeps.clear();
            m_opened.clear();
        }
        m_realSleeps = false;
        // The wizard's conversation, with the sessions its login opened.
        m_session = std::make_shared<ETLabSession>();
        for (int number : {7201, 7202, 7102})
            m_session->setSessionID(number, QStringLiteral("S%1").arg(number));
        ETNetworking::instance()->reset();
        m_lab.clearRequests();
        m_lab.clearFaults();
        m_lab.setXtciFallback([](const QByteArray& root) { return ZelkLabXtci::quiet(root); });
        m_lab.setXtciRoute("orderdeclaration_request", ZelkLabXtci::declaration(QByteArray(), QByteArray(), QByteArray()));
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({}, 53));
        m_lab.setXtciRoute("orderfinish_request", ZelkLabXtci::finish("2009-0042", "Auftrag 2009-0042\r\n"));
    }

    // Prints of one picture and a book, burnt here: the program's own
    // order.txt beside the prepared files, no lab request.
    void cdBurntHereWritesTheGoldenOrderTxt()
    {
        cart()->setInputSource(1);
        cart()->setPayMethod(0);
        ETApplicationConfig::instance()->setProgramName(QStringLiteral("Zelk Fotoservice"));
        addLine(0, 9011, 2);
        addLine(0, 9021, 1);
        auto book = DocumentTestSupport::document(6);
        ETItemFotoBook bookItem(book.get());
        QVERIFY(cart()->addItem(&bookItem, product(1001), 1));

        ETProcessOrderThread thread;

        thread.setLabSession(m_session);
        QVERIFY(runToEnd(thread));
        QVERIFY(m_lab.requests().isEmpty());
        const QByteArray written = ZelkTest::readFile(m_order + QStringLiteral("/order.txt"));
        QByteArray golden = ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("orderprocessing/orderrun/order.txt")));
        golden.replace("@INSTALLDATE@", ETConfigGeneral::instance()->dateOfFirstInstallation().toString(Qt::ISODate).toLatin1());
        QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(golden));
        QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!written.contains('\r'));
        QCOMPARE(QFileInfo(m_order + QStringLiteral("/Offline2.clt")).size(), 0);
        QCOMPARE(QFileInfo(m_order + QStringLiteral("/zzz.pad")).size(), 1048576);
        cart()->removeAll();
    }

    // The run writes what the cart and the customer held when it started:
    // a name, a pay method and a line changed after the start stay out of
    // order.txt.
    void cdBurntHereTakesItsOrderTxtFromTheStart()
    {
        cart()->setInputSource(1);
        cart()->setPayMethod(0);
        ETApplicationConfig::instance()->setProgramName(QStringLiteral("Zelk Fotoservice"));
        addLine(0, 9011, 2);
        addLine(0, 9021, 1);
        auto book = DocumentTestSupport::document(6);
        ETItemFotoBook bookItem(book.get());
        QVERIFY(cart()->addItem(&bookItem, product(1001), 1));

        ETProcessOrderThread thread;

        thread.setLabSession(m_session);
        thread.setOrderValue(cart()->orderValue());
        m_customer.values.insert(QStringLiteral("lastname"), QStringLiteral("Später"));
        m_customer.values.insert(QStringLiteral("pseudo_coupon"), QStringLiteral("SPAET"));
        m_customer.countryId = QStringLiteral("AT");
        cart()->setPayMethod(12);
        addLine(0, 9012, 3);
        QVERIFY(runTaken(thread));
        const QByteArray written = ZelkTest::readFile(m_order + QStringLiteral("/order.txt"));
        QByteArray golden = ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("orderprocessing/orderrun/order.txt")));
        golden.replace("@INSTALLDATE@", ETConfigGeneral::instance()->dateOfFirstInstallation().toString(Qt::ISODate).toLatin1());
        QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(golden));
        cart()->removeAll();
    }

    // An order left out of the run is neither prepared nor listed in
    // order.txt: the text names the run's one order and only its lines.
    void cdBurntHereListsOnlyTheRunsOrders()
    {
        cart()->setInputSource(1);
        cart()->setPayMethod(0);
        addLine(0, 9012, 2);
        auto book = DocumentTestSupport::document(6);
        ETItemFotoBook bookItem(book.get());
        QVERIFY(cart()->addItem(&bookItem, product(1001), 1));
        cart()->orderForKeyAccount(7102)->setIncluded(false);

        ETProcessOrderThread thread;

        thread.setLabSession(m_session);
        QVERIFY(runToEnd(thread));
        const QString written = QString::fromUtf8(ZelkTest::readFile(m_order + QStringLiteral("/order.txt")));
        QVERIFY(written.contains(QStringLiteral("\nKEYACCOUNTID=7202\n")));
        QVERIFY(written.contains(QStringLiteral("\nTYPE=S10x15\n")));
        QVERIFY(!written.contains(QStringLiteral("Fotobuch")));
        QVERIFY(!written.contains(QStringLiteral("ALMAXPAGE")));
        cart()->removeAll();
    }

    // Online without a payment form: declared, uploaded, finished at once,
    // the session ended "normal".
    void onlineWithoutPaymentForm()
    {
        addLine(0, 9011);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QSignalSpy forms(&thread, &ETProcessOrderThread::startFormBasedPayment);
        QVERIFY(runToEnd(thread));
        QCOMPARE(forms.count(), 0);
        QCOMPARE(labRoots(), (QStringList{QStringLiteral("orderdeclaration_request"), QStringLiteral("uploadctrl_request"),
                                          QStringLiteral("orderfinish_request"), QStringLiteral("endsession_request")}));
        QVERIFY(bodiesOf("endsession_request").first().contains("normal"));
        QCOMPARE(secondWaits(), 0);
        QCOMPARE(finishedKeyAccounts(thread), QList<int>{7201});
        // No order folder of a CD.
        QVERIFY(!QFileInfo::exists(m_order + QStringLiteral("/Offline2.clt")));
    }

    // The run sends the cart and customer as they were when it started:
    // a pay method, bank account or coupon changed afterwards does not
    // reach the lab.
    void cartChangedAfterTheStartIsNotSent()
    {
        addLine(0, 9011);
        ETOrder* order = cart()->includedOrders().value(0);
        QVERIFY(order);
        m_customer.values.insert(QStringLiteral("accountowner"), QStringLiteral("Erika Muster"));
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        thread.setOrderValue(cart()->orderValue());

        cart()->setPayMethod(3);
        QDomDocument reply;
        QVERIFY(reply.setContent(QStringLiteral("<content><coupons><coupon type=\"value\" price=\"5\" "
                                                "campaign_no=\"4711\"/></coupons></content>")));
        ETCoupon coupon;
        coupon.setCode(QStringLiteral("SPAETER"));
        coupon.readReply(reply.documentElement(), QStringLiteral("coupons"));
        QVERIFY(coupon.isValid());
        order->setCoupon(coupon);
        m_customer.values.insert(QStringLiteral("accountowner"), QStringLiteral("Jemand Anders"));
        QVERIFY(runTaken(thread));
        order->clearCoupon();

        const QList<QByteArray> declarations = bodiesOf("orderdeclaration_request");
        QCOMPARE(declarations.size(), 1);
        QDomDocument doc;
        QVERIFY(doc.setContent(declarations.first()));
        const QDomElement root = doc.documentElement();
        QCOMPARE(root.firstChildElement(QStringLiteral("pay_method")).attribute(QStringLiteral("id")), QStringLiteral("12"));
        QCOMPARE(root.firstChildElement(QStringLiteral("debit_info")).firstChildElement(QStringLiteral("debit_holder")).text(),
                 QStringLiteral("Erika Muster"));
        QVERIFY(root.firstChildElement(QStringLiteral("coupon_campaign")).isNull());
        QCOMPARE(finishedKeyAccounts(thread), QList<int>{7201});
    }

    // The cart changed on the GUI thread while the order thread prepares
    // the run's first order (held there before its first job): every order
    // is still prepared and declared as the run took it, the book with its
    // one copy and the files its job made.
    void cartChangedWhilePreparing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("line removed") << QStringLiteral("remove");
        QTest::newRow("amount changed") << QStringLiteral("amount");
        QTest::newRow("item deleted") << QStringLiteral("delete");
    }
    void cartChangedWhilePreparing()
    {
        QFETCH(QString, change);
        addLine(0, 9011, 2);
        addLine(1, 9021, 1);
        auto book = DocumentTestSupport::document(6);
        QPointer<ETItemFotoBook> bookItem = new ETItemFotoBook(book.get());
        const auto deleteBook = qScopeGuard([&bookItem] { delete bookItem.data(); });
        QVERIFY(cart()->addItem(bookItem, product(1001), 1));
        ETOrder* prints = cart()->orderForKeyAccount(7201);
        ETOrder* books = cart()->orderForKeyAccount(7102);
        QVERIFY(prints && books);
        QCOMPARE(books->count(), 1);

        ETProcessOrderThread thread;
        thread.setOrderValue(cart()->orderValue());
        std::atomic<int> held{0};
        ETOptimizer::setJobTurnHook([&](int) {
            // Once, before the first job of the run's first order.
            if (held.fetch_add(1) != 0)
                return;
            ETThreadSanitizer::HandOver handOver;
            QMetaObject::invokeMethod(
                qApp, handOver.task([&] {
                    ETOrderItem* bookLine = books->orderItems().value(0);
                    ETOrderItem* printLine = prints->orderItems().value(1);
                    if (change == QLatin1String("remove")) {
                        books->remove(bookLine, true);
                        prints->remove(printLine, true);
                    } else if (change == QLatin1String("amount")) {
                        bookLine->setAmount(3);
                        printLine->setAmount(4);
                    } else {
                        delete bookItem.data();
                    }
                }),
                Qt::BlockingQueuedConnection);
            handOver.join();
        });
        const auto unhook = qScopeGuard([] { ETOptimizer::setJobTurnHook({}); });
        QVERIFY(runTaken(thread));
        QVERIFY(held.load() > 0);

        // Both orders declared, each position as the run took it: the
        // prints' two lines, the book once with the parts of its job.
        const QList<QByteArray> declarations = bodiesOf("orderdeclaration_request");
        QCOMPARE(declarations.size(), 2);
        QStringList positions;
        QStringList files;
        for (const QByteArray& body : declarations) {
            QDomDocument doc;
            QVERIFY(doc.setContent(body));
            for (QDomElement p = doc.documentElement().firstChildElement(QStringLiteral("orderposition")); !p.isNull();
                 p = p.nextSiblingElement(QStringLiteral("orderposition"))) {
                positions << p.attribute(QStringLiteral("art_id")) + QLatin1Char('x')
                        + p.attribute(QStringLiteral("quantity"));
                const QDomNodeList parts = p.elementsByTagName(QStringLiteral("part"));
                for (int i = 0; i < parts.size(); ++i) {
                    const QDomElement part = parts.at(i).toElement();
                    const QString name = part.attribute(QStringLiteral("filename"));
                    if (name.isEmpty() || name.startsWith(QLatin1Char('$')))
                        continue;
                    // Each file the declaration names lies in the order
                    // folder with the size it names.
                    QCOMPARE(QFileInfo(name).size(), part.attribute(QStringLiteral("filesize")).toLongLong());
                    files << QFileInfo(name).fileName();
                }
            }
        }
        positions.sort();
        QStringList expected{QStringLiteral("%1x2").arg(product(9011)->articleNumber()),
                             QStringLiteral("%1x1").arg(product(9021)->articleNumber()),
                             QStringLiteral("%1x1").arg(product(1001)->articleNumber())};
        expected.sort();
        QCOMPARE(positions, expected);
        // The two pictures and the book's project copy and log.
        QCOMPARE(files.filter(QStringLiteral(".jpg")).size(), 2);
        QCOMPARE(files.filter(QStringLiteral(".qpt")).size(), 1);
        QCOMPARE(finishedKeyAccounts(thread), (QList<int>{7201, 7102}));
        cart()->removeAll();
    }

    // The form ends at the success address: the finish carries it; ended
    // with failure, the run stops before the finish and keeps the session.
    void paymentForm_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::newRow("success") << true;
        QTest::newRow("failure") << false;
    }
    void paymentForm()
    {
        QFETCH(bool, paid);
        m_lab.setXtciRoute("orderdeclaration_request",
                           ZelkLabXtci::declaration("https://pay.invalid/start", "https://pay.invalid/ok",
                                                    "https://pay.invalid/failed"));
        addLine(0, 9011);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QStringList form;
        connect(&thread, &ETProcessOrderThread::startFormBasedPayment, this,
                [&](const QString& start, const QString& ok, const QString& failed) {
                    form = QStringList{start, ok, failed};
                    if (paid)
                        thread.formBasedPaymentSuccess(QStringLiteral("https://pay.invalid/ok?x=1"));
                    else
                        thread.formBasedPaymentFailure();
                });
        QSignalSpy diashow(&thread, &ETProcessOrderThread::raiseDiashow);
        QCOMPARE(runToEnd(thread), paid);
        QCOMPARE(form, (QStringList{QStringLiteral("https://pay.invalid/start"), QStringLiteral("https://pay.invalid/ok"),
                                    QStringLiteral("https://pay.invalid/failed")}));
        QCOMPARE(diashow.count(), paid ? 1 : 0);
        if (paid) {
            QVERIFY(bodiesOf("orderfinish_request").first().contains("x=1"));
            QCOMPARE(bodiesOf("endsession_request").size(), 1);
        } else {
            QVERIFY(bodiesOf("orderfinish_request").isEmpty());
            QVERIFY(bodiesOf("endsession_request").isEmpty());
            QVERIFY(thread.finishedOrders().isEmpty());
        }
    }

    // A payment address in the finish reply: the browser for pay method
    // 15 (web addresses only), the form otherwise.
    void paymentAddressOfTheFinish_data()
    {
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("browser");
        QTest::addColumn<bool>("form");
        QTest::newRow("browser") << 15 << QByteArray("https://pay.invalid/pay?id=7") << true << false;
        QTest::newRow("script never opened") << 15 << QByteArray("javascript:alert(1)") << false << false;
        QTest::newRow("form") << 12 << QByteArray("https://pay.invalid/pay?id=7") << false << true;
    }
    void paymentAddressOfTheFinish()
    {
        QFETCH(int, payMethod);
        QFETCH(QByteArray, address);
        QFETCH(bool, browser);
        QFETCH(bool, form);
        cart()->setPayMethod(payMethod);
        m_lab.setXtciRoute("orderfinish_request",
                           ZelkLabXtci::finish("2009-0042", "text", address, "https://pay.invalid/back"));
        addLine(0, 9011);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QList<QStringList> forms;
        connect(&thread, &ETProcessOrderThread::startFormBasedPayment, this,
                [&](const QString& start, const QString& ok, const QString& failed) {
                    forms << QStringList{start, ok, failed};
                    thread.formBasedPaymentSuccess(QStringLiteral("https://pay.invalid/back"));
                });
        QVERIFY(runToEnd(thread));
        QCOMPARE(opened(), browser ? QList<QUrl>{QUrl(QString::fromLatin1(address))} : QList<QUrl>{});
        QCOMPARE(forms.size(), form ? 1 : 0);
        if (form)
            QCOMPARE(forms.first(), (QStringList{QString::fromLatin1(address), QStringLiteral("https://pay.invalid/back"),
                                                 QString()}));
        if (!form)
            QCOMPARE(secondWaits(), 0);
        QCOMPARE(bodiesOf("orderfinish_request").size(), 1);
    }

    // A failed declaration the user repeats is sent again; one refused and
    // not repeated ends the run before the upload.
    void declarationRetry_data()
    {
        QTest::addColumn<bool>("serverError");
        QTest::addColumn<bool>("retry");
        QTest::addColumn<bool>("ok");
        QTest::newRow("HTTP 500, retry") << true << true << true;
        QTest::newRow("declined") << false << false << false;
    }
    void declarationRetry()
    {
        QFETCH(bool, serverError);
        QFETCH(bool, retry);
        QFETCH(bool, ok);
        if (serverError) {
            ZelkHttpServer::Reply failed = ZelkLabXtci::declaration(QByteArray(), QByteArray(), QByteArray());
            failed.status = 500;
            m_lab.setXtciFault("orderdeclaration_request", failed, 1);
        } else {
            m_lab.setXtciRoute("orderdeclaration_request", ZelkLabXtci::declaration("x", "y", "z", 513));
        }
        addLine(0, 9011);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        int asked = 0;
        connect(&thread, &ETProcessOrderThread::displayNetworkingError, this, [&] {
            ++asked;
            thread.setRetryAnswer(retry);
        });
        QCOMPARE(runToEnd(thread), ok);
        QCOMPARE(asked, 1);
        QCOMPARE(bodiesOf("orderdeclaration_request").size(), serverError ? 2 : 1);
        QCOMPARE(bodiesOf("uploadctrl_request").isEmpty(), !ok);
        QCOMPARE(bodiesOf("orderfinish_request").isEmpty(), !ok);
    }

    // An order with lines that does not take part is neither prepared nor
    // sent.
    void orderNotTakingPart()
    {
        addLine(0, 9011);
        addLine(1, 9012);
        cart()->setIncluded(7202, false);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QVERIFY(runToEnd(thread));
        QCOMPARE(bodiesOf("orderdeclaration_request").size(), 1);
        QCOMPARE(bodiesOf("orderfinish_request").size(), 1);
        QVERIFY(!bodiesOf("orderdeclaration_request").first().contains("7202"));
        QCOMPARE(finishedKeyAccounts(thread), QList<int>{7201});
        QDirIterator prepared(m_order, QDir::Files, QDirIterator::Subdirectories);
        while (prepared.hasNext()) {
            const QString name = prepared.next();
            QVERIFY2(!name.contains(QLatin1String("bild01")), qPrintable(name));
        }
    }

    // Order 2 of 2 with a broken picture: order 1 went through and counts
    // as finished, nothing of order 2 reached the lab.
    void noHalfOrderCountsAsDone()
    {
        ZelkScriptedRequester scripted;
        auto broken = OrderRunTestSupport::pictures(m_photos, 1, QStringLiteral("kaputt"));
        QVERIFY(OrderRunTestSupport::breakPicture(*broken.front()));
        addLine(0, 9011);
        QVERIFY(cart()->addItem(broken.front().get(), product(9012), 1));
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QVERIFY(!runToEnd(thread));
        QCOMPARE(labRoots(), (QStringList{QStringLiteral("orderdeclaration_request"), QStringLiteral("uploadctrl_request"),
                                          QStringLiteral("orderfinish_request"), QStringLiteral("endsession_request")}));
        QVERIFY(bodiesOf("endsession_request").first().contains("7201"));
        QCOMPARE(finishedKeyAccounts(thread), QList<int>{7201});
        QCOMPARE(thread.brokenFiles().size(), 1);
        QVERIFY(thread.brokenFiles().first().contains(QLatin1String("kaputt00")));
        // The user is told; the notice may reach the GUI thread after the
        // run has ended.
        QTRY_COMPARE(scripted.requests().size(), 1);
        QVERIFY(scripted.requests().first().text.startsWith(QStringLiteral("Die Datei kaputt00.jpg")));
        cart()->removeAll();
    }

    // A CD sent by mail: the key account's sub-folder holds the lab's
    // order text and takes the order id as its name.
    void cdByMailNamesTheFolderAfterTheOrder()
    {
        cart()->setInputSource(1);
        const QByteArray text = "[MAIN]\r\nORDERID=2009-0042\r\nNAME=M\xC3\xBCller\r\n";
        m_lab.setXtciRoute("orderfinish_request", ZelkLabXtci::finish("2009-0042", text));
        addLine(0, 9011);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QVERIFY(runToEnd(thread));
        QCOMPARE(orderFolderEntries(), (QStringList{QStringLiteral("2009_0042"), QStringLiteral("Offline2.clt"),
                                                    QStringLiteral("zzz.pad")}));
        QCOMPARE(ZelkTest::readFile(m_order + QStringLiteral("/2009_0042/order.txt")), text);
        QVERIFY(QDir(m_order + QStringLiteral("/2009_0042")).entryList(QDir::Files).size() > 1);
        QVERIFY(bodiesOf("uploadctrl_request").isEmpty());
    }

    // An order id that is no plain name never becomes a path.
    void cdByMailRefusesUnfitOrderIds_data()
    {
        QTest::addColumn<QByteArray>("orderId");
        QTest::newRow("parent") << QByteArray("../x");
        QTest::newRow("slash") << QByteArray("a/b");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("too long") << QByteArray(65, 'a');
    }
    void cdByMailRefusesUnfitOrderIds()
    {
        QFETCH(QByteArray, orderId);
        cart()->setInputSource(1);
        m_lab.setXtciRoute("orderfinish_request", ZelkLabXtci::finish(orderId, "text"));
        addLine(0, 9011);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QStringList failures;
        connect(&thread, &ETProcessOrderThread::failure, this, [&](const QString& text) {
            failures << text;
            thread.guiIsReady();
        });
        const QStringList around = QDir(m_order + QStringLiteral("/..")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY(!runToEnd(thread));
        QCOMPARE(failures, QStringList{QStringLiteral("Es konnten keine Dateien nach %1 geschrieben werden").arg(m_order)});
        QCOMPARE(orderFolderEntries(), QStringList{QStringLiteral("7201")});
        QCOMPARE(QDir(m_order + QStringLiteral("/..")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), around);
    }

    // The lab's order text cannot be stored: a failure, no rename.
    void cdByMailWithAnUnwritableOrderTxt()
    {
        cart()->setInputSource(1);
        QVERIFY(QDir(m_order).mkpath(QStringLiteral("7201/order.txt")));
        addLine(0, 9011);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QStringList failures;
        connect(&thread, &ETProcessOrderThread::failure, this, [&](const QString& text) {
            failures << text;
            thread.guiIsReady();
        });
        QVERIFY(!runToEnd(thread));
        QCOMPARE(failures, QStringList{QStringLiteral("Es konnten keine Dateien nach %1 geschrieben werden").arg(m_order)});
        QCOMPARE(orderFolderEntries(), QStringList{QStringLiteral("7201")});
    }

    // No order takes part: a CD without an order is no success. Nothing is
    // sent, no CD folder is made, and the user is told.
    void noOrderTakesPart_data()
    {
        QTest::addColumn<int>("payMethod");
        QTest::newRow("burnt here") << 0;
        QTest::newRow("by mail") << 12;
    }
    void noOrderTakesPart()
    {
        QFETCH(int, payMethod);
        cart()->setInputSource(1);
        cart()->setPayMethod(payMethod);
        addLine(0, 9011);
        cart()->setIncluded(7201, false);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QStringList failures;
        connect(&thread, &ETProcessOrderThread::failure, this, [&](const QString& text) {
            failures << text;
            thread.guiIsReady();
        });
        QVERIFY(!runToEnd(thread));
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().contains(QStringLiteral("keine Bestellung")), qPrintable(failures.first()));
        QVERIFY(m_lab.requests().isEmpty());
        QCOMPARE(orderFolderEntries(), QStringList());
    }

    // An order of a CD sent by mail that the lab finished in an earlier run
    // whose CD was not written: its kept files come back with the lab's order
    // text and the CD folder is made, without a word to the lab. With its
    // files gone the run says that the CD cannot be written.
    void cdByMailTakesAKeptOrderBack_data()
    {
        QTest::addColumn<bool>("filesKept");
        QTest::newRow("files kept") << true;
        QTest::newRow("files gone") << false;
    }
    void cdByMailTakesAKeptOrderBack()
    {
        QFETCH(bool, filesKept);
        cart()->setInputSource(1);
        addLine(0, 9011);
        ETOrder* order = cart()->orderForKeyAccount(7201);
        QVERIFY(order);
        const QString prepared = ZelkTest::makeTempDir(QStringLiteral("prepared"));
        QVERIFY(ZelkTest::writeFile(prepared + QStringLiteral("/I.jpg"), "picture"));
        QVERIFY(ZelkTest::writeFile(prepared + QStringLiteral("/order.txt"), "old"));
        ETMailOrderCDStore* store = ETMailOrderCDStore::instance();
        QVERIFY(store->keep(order, prepared, {QStringLiteral("2009-0042"), QByteArray("Auftrag 2009-0042\r\n")}));
        QVERIFY(!QFileInfo::exists(prepared));
        if (!filesKept)
            QVERIFY(QDir(ETMailOrderCDStore::folderPath()).removeRecursively());
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QStringList failures;
        connect(&thread, &ETProcessOrderThread::failure, this, [&](const QString& text) {
            failures << text;
            thread.guiIsReady();
        });
        QCOMPARE(runToEnd(thread), filesKept);
        QVERIFY(m_lab.requests().isEmpty());
        if (filesKept) {
            QVERIFY(failures.isEmpty());
            QCOMPARE(orderFolderEntries(), (QStringList{QStringLiteral("2009_0042"), QStringLiteral("Offline2.clt"),
                                                        QStringLiteral("zzz.pad")}));
            QCOMPARE(ZelkTest::readFile(m_order + QStringLiteral("/2009_0042/order.txt")), QByteArray("Auftrag 2009-0042\r\n"));
            QCOMPARE(ZelkTest::readFile(m_order + QStringLiteral("/2009_0042/I.jpg")), QByteArray("picture"));
            QCOMPARE(finishedKeyAccounts(thread), QList<int>{7201});
            QCOMPARE(thread.labOrder(order).orderId, QStringLiteral("2009-0042"));
        } else {
            QCOMPARE(failures.size(), 1);
            QVERIFY2(failures.first().contains(QStringLiteral("2009-0042")), qPrintable(failures.first()));
            QVERIFY(!QFileInfo::exists(m_order + QStringLiteral("/Offline2.clt")));
        }
        store->forget(order);
        cart()->removeAll();
    }

    // Burnt here with a broken picture: neither order.txt nor the CD files.
    void cdBurntHereWithABrokenPicture()
    {
        cart()->setInputSource(1);
        cart()->setPayMethod(0);
        ZelkScriptedRequester scripted;
        auto broken = OrderRunTestSupport::pictures(m_photos, 1, QStringLiteral("defekt"));
        QVERIFY(OrderRunTestSupport::breakPicture(*broken.front()));
        addLine(0, 9011);
        QVERIFY(cart()->addItem(broken.front().get(), product(9012), 1));
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QVERIFY(!runToEnd(thread));
        QVERIFY(!QFileInfo::exists(m_order + QStringLiteral("/order.txt")));
        QVERIFY(!QFileInfo::exists(m_order + QStringLiteral("/Offline2.clt")));
        QVERIFY(thread.brokenFiles().first().contains(QLatin1String("defekt00")));
        QTRY_COMPARE(scripted.requests().size(), 1);
        QVERIFY(scripted.requests().first().text.startsWith(QStringLiteral("Die Datei defekt00.jpg")));
        cart()->removeAll();
    }

    // A cancel ends each wait for the screen within two seconds of real
    // one-second polling.
    void cancelEndsEveryWait_data()
    {
        QTest::addColumn<QString>("wait");
        QTest::newRow("payment form") << "form";
        QTest::newRow("failure message") << "gui";
        QTest::newRow("retry answer") << "retry";
    }
    void cancelEndsEveryWait()
    {
        QFETCH(QString, wait);
        m_realSleeps = true;
        addLine(0, 9011);
        if (wait == QLatin1String("form")) {
            m_lab.setXtciRoute("orderdeclaration_request",
                               ZelkLabXtci::declaration("https://pay.invalid/start", "https://pay.invalid/ok",
                                                        "https://pay.invalid/failed"));
        } else if (wait == QLatin1String("gui")) {
            cart()->setInputSource(1);
            cart()->setPayMethod(0);
            QVERIFY(QDir(m_order).mkpath(QStringLiteral("order.txt")));
        } else {
            m_lab.setXtciRoute("orderdeclaration_request", ZelkLabXtci::declaration("x", "y", "z", 513));
        }
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QElapsedTimer cancelled;
        const auto cancelLater = [&] {
            QTimer::singleShot(300, &thread, [&] {
                cancelled.start();
                thread.cancel();
            });
        };
        connect(&thread, &ETProcessOrderThread::startFormBasedPayment, this, cancelLater);
        connect(&thread, &ETProcessOrderThread::failure, this, cancelLater);
        connect(&thread, &ETProcessOrderThread::displayNetworkingError, this, cancelLater);
        QVERIFY(!runToEnd(thread));
        QVERIFY(cancelled.isValid());
        QVERIFY2(cancelled.elapsed() < 2000, qPrintable(QString::number(cancelled.elapsed())));
        QVERIFY(thread.isCancelled());
        QVERIFY(bodiesOf("orderfinish_request").isEmpty());
        QVERIFY(bodiesOf("endsession_request").isEmpty());
    }

    // The user's cancel also cuts the run's lab requests and the pause
    // while the lab is busy, instead of waiting for the answer (up to the
    // request timeout) or the ten seconds: the run ends at once, and what
    // follows the cancelled step is not sent.
    void cancelCutsTheLabWaits_data()
    {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<bool>("busy");
        QTest::newRow("declaration") << QByteArray("orderdeclaration_request") << false;
        QTest::newRow("start of the upload") << QByteArray("uploadctrl_request") << false;
        QTest::newRow("lab busy") << QByteArray("uploadctrl_request") << true;
        QTest::newRow("finish") << QByteArray("orderfinish_request") << false;
    }
    void cancelCutsTheLabWaits()
    {
        QFETCH(QByteArray, root);
        QFETCH(bool, busy);
        m_realSleeps = true;
        addLine(0, 9011);
        if (busy) {
            m_lab.setXtciRoute(root, ZelkLabXtci::uploadControl({}, 32));
        } else {
            ZelkHttpServer::Reply slow = root == "orderdeclaration_request"
                ? ZelkLabXtci::declaration(QByteArray(), QByteArray(), QByteArray())
                : root == "uploadctrl_request" ? ZelkLabXtci::uploadControl({}, 53)
                : root == "orderfinish_request" ? ZelkLabXtci::finish("2009-0042", "Auftrag 2009-0042\r\n")
                                                : ZelkLabXtci::quiet(root);
            slow.delayMs = 60000;
            m_lab.setXtciRoute(root, slow);
        }
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QElapsedTimer cancelled;
        // Cancelled once the lab has the request (for a busy lab: has said
        // so, and the pause has begun).
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (cancelled.isValid() || !labRoots().contains(QString::fromLatin1(root)))
                return;
            if (busy) {
                std::scoped_lock lock(m_mutex);
                if (!m_sleeps.contains(100u))
                    return;
            }
            cancelled.start();
            thread.cancel();
        });
        watch.start(10);
        QVERIFY(!runToEnd(thread));
        QVERIFY(cancelled.isValid());
        QVERIFY2(cancelled.elapsed() < 2000, qPrintable(QString::number(cancelled.elapsed())));
        QVERIFY(thread.isCancelled());
        const QStringList roots = labRoots();
        if (root != "orderfinish_request" && root != "endsession_request")
            QVERIFY2(!roots.contains(QStringLiteral("orderfinish_request")), qPrintable(roots.join(u' ')));
        QCOMPARE(roots.count(QString::fromLatin1(root)), 1);
        // Only a finish cut on its way leaves it unknown whether the lab
        // took the order.
        QCOMPARE(thread.isFinishUncertain(), root == "orderfinish_request");
        QVERIFY(!thread.isConfirmed());
        // The cancel is the run's own: a request after it is not cut.
        QVERIFY(!ETNetworking::instance()->isCancelled());
    }

    // Once the lab has confirmed the run's last order (its finish answered
    // with the order number) a cancel comes too late: it is refused, the
    // order counts as finished, and the run ends as a success, with the end
    // of the session to a silent lab given its own short time, not the
    // request time-out.
    void aCancelAfterTheLabConfirmedIsRefused()
    {
        m_realSleeps = true;
        addLine(0, 9011);
        ZelkHttpServer::Reply silent = ZelkLabXtci::quiet("endsession_request");
        silent.delayMs = 60000;
        m_lab.setXtciRoute("endsession_request", silent);
        ETProcessOrderThread thread;
        thread.setLabSession(m_session);
        QElapsedTimer cancelled;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (cancelled.isValid() || !labRoots().contains(QStringLiteral("endsession_request")))
                return;
            cancelled.start();
            thread.cancel();
        });
        watch.start(10);
        QVERIFY(runToEnd(thread));
        QVERIFY(cancelled.isValid());
        QVERIFY2(cancelled.elapsed() < 5000, qPrintable(QString::number(cancelled.elapsed())));
        QVERIFY(thread.isConfirmed());
        QVERIFY(!thread.isCancelled());
        QCOMPARE(thread.finishedOrders().size(), 1);
        QCOMPARE(labRoots().count(QStringLiteral("orderfinish_request")), 1);
        QCOMPARE(labRoots().count(QStringLiteral("endsession_request")), 1);
    }

    void orderFolderNames_data()
    {
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("name");
        QTest::newRow("dash") << "2009-0042" << "2009_0042";
        QTest::newRow("parent") << "../x" << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("64") << QString(64, QLatin1Char('a')) << QString(64, QLatin1Char('a'));
        QTest::newRow("65") << QString(65, QLatin1Char('a')) << "";
        QTest::newRow("umlaut") << "Bestellung-ä" << "";
    }
    void orderFolderNames()
    {
        QFETCH(QString, orderId);
        QFETCH(QString, name);
        QCOMPARE(ETProcessOrderThread::orderFolderName(orderId), name);
    }
};

ZELK_TEST_MAIN(TestProcessOrderThread)
#include "tst_processorderthread.moc"
