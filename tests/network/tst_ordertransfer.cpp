/*
 * Drives the ETNetworking client against a TLS server inside the test process and checks both
 * ends: what the client returns and what the server recorded. A test function scripts the server's
 * answers by request root or path, places faults on numbered requests, calls the client and
 * compares the recorded requests in order. initTestCase() builds folders, customer and server
 * once, and init() resets the shared client, lab, proxy line and sleep record and makes a new
 * session before a function or data row runs. Pauses of the client are recorded, not slept.
 * fastUpload() returns true when the upload is left unfinished, so the good cases expect false.
 */
#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkLabXtci.h"
#include "ZelkTest.h"

#include "ETAPMBill.h"
#include "ETApplicationConfig.h"
#include "ETConfigNetwork.h"
#include "ETCustomerAccess.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETNetworking.h"
#include "ETOrderJobSource.h"
#include "ETOrderValue.h"
#include "ETOrderXMLBuilder.h"
#include "ETPlatformIndependent.h"
#include "ETUploadStatusList.h"

#include <QDataStream>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <zlib.h>

namespace {

// The run's value: one order of key account 7001, paid by debit.
ETOrderValue orderTransferTestValue()
{
    ETOrderValue value;
    value.payMethod = 12;
    value.deliveryType = 1;
    // Takes the customer data at this moment, so the customer object has to be installed before
    // this function is called; initTestCase() keeps that order.
    value.customer = ETOrderValue::Customer::taken();
    ETOrderValue::Order order;
    // The number that init() stores the session id under and that initTestCase() requires as the
    // master key account. The three have to agree, or the requests would find no session.
    order.keyAccount = 7001;
    value.orders.append(order);
    return value;
}

// Supplies fixed bank values, so that a test can look for them in the sent declaration and for
// their masked form in the log: the account ends up there as ****7890.
class OrderTransferTestCustomer : public ETCustomerAccess
{
public:
    QString value(const QString& key) const override
    {
        if (key == QLatin1String("account"))
            return QStringLiteral("1234567890");
        if (key == QLatin1String("accountowner"))
            return QStringLiteral("Max Muster");
        // Other keys get a null string, so only the two bank values are filled in.
        return QString();
    }
    QString country() const override { return QString(); }
    QStringList accountFieldKeys() const override { return {}; }
};

// The prepared files of an order folder.
class OrderTransferTestJobs : public ETOrderJobSource
{
public:
    QString folder;
    // Full paths, folder included. A test may copy the object and extend the list of the copy, as
    // uploadTargets() does, without changing what the other functions see.
    QStringList files;

    bool hasImageJobFor(const ETOrder*) const override { return false; }
    // Adds nothing to the document, so a declaration made with this job source gets no positions
    // from it.
    void writePositions(const ETOrder*, QDomDocument&, QDomElement&, int&, ETAPMBill*) override {}
    QString orderFolder() const override { return folder; }
    QStringList preparedFiles() const override { return files; }
};

// The same as an object that can be deleted while the client still knows it.
class OrderTransferTestObjectJobs : public QObject, public OrderTransferTestJobs
{
};

// A builder whose declaration comes out empty.
class OrderTransferTestEmptyBuilder : public ETOrderXMLBuilder
{
public:
    // Ignores its arguments and gives back an empty string, whatever the order. The client has to
    // stop there, before it sends or logs anything, which emptyDeclarationSendsNothing() checks.
    QString buildOrderDeclarationRequest(ETOrderJobSource*, const ETOrderValue&, const ETOrderValue::Order&) override
    {
        return QString();
    }
};

// The result of reading one log file. An object left at its defaults, as for a file that cannot be
// opened, has an empty magic and checksumsMatch false, so the checks on it fail instead of passing
// by accident.
struct OrderTransferTestLog
{
    QByteArray magic;
    QByteArray text;
    bool checksumsMatch = false;
    // The text length as the file states it, in bytes. It is kept apart from text.size(), which is
    // what really came out of the compressed data, so that a test can compare the two.
    quint32 length = 0;
};

// Reads an order log file: magic, compressed length and data, both
// Adler-32 sums and the text length.
OrderTransferTestLog orderTransferTestReadLog(const QString& path)
{
    OrderTransferTestLog log;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return log;
    QDataStream stream(&file);
    // The numbers are stored with the high byte first: the bytes 00 00 01 00 read as 256.
    stream.setByteOrder(QDataStream::BigEndian);
    log.magic.resize(4);
    // Raw reading is needed here because the stream operator for QByteArray would take the first
    // four bytes as a length prefix.
    stream.readRawData(log.magic.data(), 4);
    quint32 compressedLength = 0;
    stream >> compressedLength;
    QByteArray compressed(qsizetype(compressedLength), '\0');
    stream.readRawData(compressed.data(), int(compressedLength));
    quint32 compressedSum = 0;
    quint32 plainSum = 0;
    // The text length stands between the two sums: first the sum of the compressed data, then the
    // length, then the sum of the text. Reading them in another order would mix up a sum and the
    // length.
    stream >> compressedSum >> log.length >> plainSum;
    QByteArray plain(qsizetype(log.length), '\0');
    // Goes into uncompress() as the room in the buffer and comes out as the number of bytes
    // written. A text longer than the stated length does not fit and makes the call fail; a
    // shorter one leaves text shorter than length.
    uLongf plainLength = log.length;
    // On a zlib error the text stays empty and checksumsMatch stays false, while magic and length
    // already hold what was read.
    if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainLength,
                   reinterpret_cast<const Bytef*>(compressed.constData()), uLong(compressed.size())) != Z_OK)
        return log;
    log.text = plain.left(qsizetype(plainLength));
    // The stream status catches a file that ends too early, and atEnd() one with bytes left over
    // behind the last sum. Adler-32 starts from 1, not 0, so that start value is passed in for
    // both sums.
    log.checksumsMatch = stream.status() == QDataStream::Ok && file.atEnd()
        && adler32(1, reinterpret_cast<const Bytef*>(compressed.constData()), uInt(compressed.size())) == compressedSum
        && adler32(1, reinterpret_cast<const Bytef*>(log.text.constData()), uInt(log.text.size())) == plainSum;
    return log;
}

} // namespace

// Sending an order to a lab of the test: the declaration with its log, the
// upload of the prepared files as the lab asks for them, the finish and the
// end of the sessions.
class TestOrderTransfer : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Its orderlog folder collects the logs of the whole run and is not emptied between functions,
    // so the tests compare listings from before and after a call instead of counting files.
    QString m_writeable;
    ZelkHttpServer m_lab;
    // A proxy between client and lab: the line the upload takes.
    ZelkHttpServer m_line;
    // Stays false when the certificate cannot be made or TLS does not start; init() then skips the
    // test functions instead of letting them fail.
    bool m_labStarted = false;
    OrderTransferTestCustomer m_customer;
    OrderTransferTestJobs m_jobs;
    // The shared instance, not owned here. What a function leaves in it, such as a cancel or an
    // error, reaches the next one unless init() resets it.
    ETNetworking* m_client = nullptr;
    // The conversation of the test function's order, fresh for each.
    std::unique_ptr<ETLabSession> m_session;
    // Guards both sleep records, since the override writes them in whichever thread the client
    // happens to sleep.
    std::mutex m_sleepMutex;
    // Rounded down per sleep: 2500 ms goes in as 2 and a step of 200 ms as 0.
    QList<unsigned int> m_sleeps;     // whole seconds
    // Needed beside the list because short steps vanish in whole seconds: ten steps of 100 ms are
    // ten zeros in the list but 1000 here.
    qint64 m_sleptMs = 0;             // every sleep's milliseconds, summed
    // Taken once the customer is installed.
    ETOrderValue m_value;
    ETOrderValue::Order m_order;

    // Hands out a copy made under the lock, so the caller can compare it while the record may
    // still grow.
    QList<unsigned int> sleeps()
    {
        std::scoped_lock lock(m_sleepMutex);
        return m_sleeps;
    }

    qint64 sleptMs()
    {
        std::scoped_lock lock(m_sleepMutex);
        return m_sleptMs;
    }

    // Turns the lab's recorded requests into a list in order of arrival, such as
    // "uploadctrl_request", "upload:A". With an action given, uploads are left out and only
    // requests whose body contains that text stay, so labRoots("bulk_start") counts the starts
    // alone.
    QStringList labRoots(const QByteArray& action = QByteArray())
    {
        QStringList roots;
        for (const ZelkHttpServer::Request& request : m_lab.requests()) {
            if (request.path == "/upload") {
                if (action.isEmpty())
                    roots << QStringLiteral("upload:") + QString::fromLatin1(request.part("uplid").data);
            } else if (action.isEmpty() || request.body.contains(action))
                roots << QString::fromLatin1(request.root);
        }
        return roots;
    }

    // A folder that does not exist yet gives an empty list, so this also works before the first
    // log is written.
    QStringList logFiles() const
    {
        return QDir(m_writeable + QStringLiteral("/orderlog")).entryList(QDir::Files, QDir::Name);
    }

    QByteArray uploadUrl() const { return m_lab.url(QStringLiteral("/upload")).toString().toUtf8(); }

    // Describes an entry of the lab's upload list: the full path in the order folder, the lab's
    // own https address, the upload id and the total bytes. The total defaults to 0, which
    // ETUploadStatusList does not take as a total.
    ZelkLabXtci::UploadFile file(const char* name, const char* id, qint64 total = 0) const
    {
        return {m_jobs.folder.toUtf8() + '/' + name, uploadUrl(), id, total};
    }

    // The client reaches the lab through the line (the own proxy, no login).
    void useLine()
    {
        // These settings are global and outlast the function. init() sets the choice back to "no",
        // so the next function reaches the lab directly again.
        ETConfigNetwork* network = ETConfigNetwork::instance();
        network->setProxyHost(QStringLiteral("127.0.0.1"));
        network->setProxyPort(QString::number(m_line.port()));
        network->setUseProxyAuth(false);
        network->setProxyChoice(QStringLiteral("my"));
    }

    // The uploads the lab took, by upload id.
    QList<QByteArray> takenUploads(const QByteArray& id)
    {
        // Holds only what the lab accepted: an upload it refused is counted in refusedRequests()
        // and does not appear here. One entry therefore means exactly one accepted arrival.
        QList<QByteArray> taken;
        for (const ZelkHttpServer::Request& request : m_lab.requests()) {
            if (request.path == "/upload" && request.part("uplid").data == id)
                taken << request.part("upload").data;
        }
        return taken;
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        m_writeable = ZelkTest::makeTempDir(QStringLiteral("writeable"));
        // Both folders are set before the managers and the client are first asked for, so that
        // these work with the temporary folders of the run.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(m_writeable));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("network/declaration/keyaccount.xml")),
                            m_resources + QStringLiteral("/keyaccount.xml")));
        ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
        // Order, session and expected order ids are written with 7001 in the tests, so a fixture
        // with another master account has to stop the run here.
        QCOMPARE(accounts->masterKeyAccount(), 7001);
        // endSessions() works with 7003 too. The check keeps the account from being added twice if
        // the fixture already has it.
        if (!accounts->keyAccountNumbers().contains(7003))
            accounts->addKeyAccount(7003, 1, 0);
        // Replaces real sleeping by bookkeeping, so a wait of thirty seconds costs the test no
        // time. The function captures this object and has to be removed before the object goes,
        // which cleanupTestCase() does.
        ETPlatformIndependent::setSleepOverride([this](unsigned int milliseconds) {
            std::scoped_lock lock(m_sleepMutex);
            m_sleeps << milliseconds / 1000;
            m_sleptMs += milliseconds;
        });
        // Has to come before the order value is made, because that reads the customer data.
        ETCustomerAccess::install(&m_customer);
        m_value = orderTransferTestValue();
        m_order = m_value.orders.first();
        m_client = ETNetworking::instance();

        // The order folder: three small pictures and a damaged (empty) one.
        m_jobs.folder = ZelkTest::makeTempDir(QStringLiteral("order"));
        // The empty picture is listed as prepared as well. Otherwise it would be turned down for
        // not being prepared, and emptyFileIsDamaged() would see the wrong error.
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "empty.jpg"}) {
            QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("network/upload/") + QLatin1String(name)),
                                m_jobs.folder + QLatin1Char('/') + QLatin1String(name)));
            m_jobs.files << m_jobs.folder + QLatin1Char('/') + QLatin1String(name);
        }
        // A picture that takes a while on a slow line.
        QByteArray big;
        // Fills the picture with a pattern that repeats after 251 bytes and starts 0, 138, 25. As
        // 251 is prime and fits no block size that is a power of two, a lost, doubled or shifted
        // block shows up when the contents are compared.
        for (int i = 0; i < 60000; ++i)
            big += char((i * 7919) % 251);
        QVERIFY(ZelkTest::writeFile(m_jobs.folder + QStringLiteral("/big.jpg"), big));
        m_jobs.files << m_jobs.folder + QStringLiteral("/big.jpg");
        QVERIFY(m_line.start());

        // A lab over TLS, its certificate made for this run.
        QByteArray certificate;
        QByteArray key;
        // The order matters: the first call fills certificate and key, and the second is reached
        // only if that worked.
        m_labStarted = ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("tls")), &certificate, &key)
            && m_lab.startTls(certificate, key);
        if (m_labStarted) {
            // The certificate exists only for this run, so it has to be placed in the client's
            // resource folder before the first request.
            QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/ca-bundle.crt"), certificate));
            ETConfigNetwork::instance()->setServerURL(m_lab.url(QStringLiteral("/controller")).toString());
            ETConfigNetwork::instance()->setServerDTD(m_lab.url(QStringLiteral("/dtd")).toString());
        }
    }

    void cleanupTestCase()
    {
        // Undoes the global settings made by this class. The sleep override and the customer both
        // refer to this object and must not be used after it is destroyed.
        ETConfigNetwork::instance()->setProxyChoice(QStringLiteral("no"));
        ETPlatformIndependent::setSleepOverride({});
        ETCustomerAccess::install(nullptr);
        m_client->setRequestBuilder(nullptr);
    }

    // Runs before a test function and, for functions with data, before each row. The limits and
    // line settings are put back here, not at the end of the functions, because a failed check
    // leaves a function early.
    void init()
    {
        if (!m_labStarted)
            QSKIP("no openssl command or no TLS backend");
        m_lab.clearRequests();
        m_lab.clearFaults();
        m_lab.setIdleTimeout(30000);
        m_line.clearRequests();
        m_line.setTunnelRate(0);
        m_line.setTunnelCut(-1, 0);
        ETConfigNetwork::instance()->setProxyChoice(QStringLiteral("no"));
        // Requests whose root has no route of its own get an answer with code 0, so a function
        // only has to script the requests it is about. The endsession_request in endSessions()
        // relies on this.
        m_lab.setXtciFallback([](const QByteArray& root) { return ZelkLabXtci::reply(root, 0, QByteArray(), QByteArray()); });
        m_lab.setRoute("/upload", ZelkLabXtci::uploadAnswer(0));
        {
            std::scoped_lock lock(m_sleepMutex);
            m_sleeps.clear();
            m_sleptMs = 0;
        }
        m_client->reset();
        // cancelDuringAFile() leaves the cancel flag set, and a flag still set would stop the next
        // upload.
        m_client->setCancelled(false);
        m_session = std::make_unique<ETLabSession>();
        m_session->setSessionID(7001, QStringLiteral("SESSION-7001"));
    }

    // The declaration's addresses; the log holds the sent text with the
    // session and bank values masked, private to the user.
    void declaration()
    {
        m_lab.setXtciRoute("orderdeclaration_request",
                           ZelkLabXtci::declaration("https://pay.invalid/form", "https://pay.invalid/ok",
                                                    "https://pay.invalid/failed"));
        // Logs of earlier functions may be in the folder already, so the new one is found by
        // taking the old names out of the later listing.
        const QStringList logsBefore = logFiles();
        QString form;
        QString success;
        QString failure;
        QSignalSpy bytes(m_client, &ETNetworking::baseBytesTransmitted);
        QVERIFY(m_client->orderDeclaration(*m_session, nullptr, m_value, m_order, form, success, failure));
        QCOMPARE(form, QStringLiteral("https://pay.invalid/form"));
        QCOMPARE(success, QStringLiteral("https://pay.invalid/ok"));
        QCOMPARE(failure, QStringLiteral("https://pay.invalid/failed"));
        QCOMPARE(bytes.size(), 1);
        QCOMPARE(labRoots(), QStringList{QStringLiteral("orderdeclaration_request")});
        const QByteArray body = m_lab.requests().first().body;
        // Cuts off what the request body carries before the root element, because the log holds
        // the declaration only from there on.
        const QByteArray sent = body.mid(body.indexOf("<orderdeclaration_request"));
        QVERIFY(sent.contains("<ocsid>SESSION-7001</ocsid>"));
        QVERIFY(sent.contains("<debit_account_number>1234567890</debit_account_number>"));

        QStringList logs = logFiles();
        for (const QString& before : logsBefore)
            logs.removeOne(before);
        QCOMPARE(logs.size(), 1);
        QVERIFY(logs.first().startsWith(QStringLiteral("order_")));
        const QString path = m_writeable + QStringLiteral("/orderlog/") + logs.first();
        const OrderTransferTestLog log = orderTransferTestReadLog(path);
        QCOMPARE(log.magic, QByteArray("ODCC"));
        QVERIFY(log.checksumsMatch);
        QCOMPARE(qsizetype(log.length), log.text.size());
        QByteArray expected = sent;
        // Builds the expected log from the text that was really sent, replacing just the three
        // values by four stars and their last four characters: SESSION-7001 becomes ****7001. A
        // change anywhere else in the logged text makes the comparison fail.
        expected.replace("SESSION-7001", "****7001").replace("1234567890", "****7890").replace("Max Muster", "****ster");
        QCOMPARE(log.text.trimmed(), expected.trimmed());
        // Qt reports the rights of the owner and those of the current user separately. The test
        // owns the file, so both sets appear, and the exact comparison rules out rights for group
        // and others.
        QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                               | QFileDevice::WriteUser);
        // The mask picks out the bits for group (0x0070) and others (0x0007); none of them may be
        // set on the folder.
        QCOMPARE(QFile::permissions(m_writeable + QStringLiteral("/orderlog")) & 0x0077, QFileDevice::Permissions());
    }

    // The log's masking: session, bank and card values keep their last four
    // characters, the photo service's session as well; the brand stays.
    void maskedValues_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("logged");
        QTest::newRow("session") << "<ocsid>SESSION-7001</ocsid>" << "<ocsid>****7001</ocsid>";
        QTest::newRow("card brand stays") << "<cc_brand>VISA</cc_brand><cc_number>4111111111111111</cc_number>"
                                          << "<cc_brand>VISA</cc_brand><cc_number>****1111</cc_number>";
        QTest::newRow("photo service session")
            << "<meta_data name=\"locr_session_id\" value=\"abcdef123456\"/>"
            << "<meta_data name=\"locr_session_id\" value=\"****3456\"/>";
        // Has the same element as the row before but another name, so it shows that the name
        // attribute decides about the masking, not the element.
        QTest::newRow("other meta data stay") << "<meta_data name=\"title\" value=\"Urlaub 2009\"/>"
                                              << "<meta_data name=\"title\" value=\"Urlaub 2009\"/>";
    }
    void maskedValues()
    {
        QFETCH(QString, sent);
        QFETCH(QString, logged);
        QCOMPARE(ETNetworking::maskedDeclaration(sent), logged);
    }

    void declarationRefused()
    {
        m_lab.setXtciRoute("orderdeclaration_request", ZelkLabXtci::declaration("x", "y", "z", 513));
        // A marker text: if the client wrote the refused answer's "x" into it, the comparison
        // below would notice.
        QString form = QStringLiteral("unchanged");
        QString success;
        QString failure;
        QVERIFY(!m_client->orderDeclaration(*m_session, nullptr, m_value, m_order, form, success, failure));
        QCOMPARE(form, QStringLiteral("unchanged"));
        QCOMPARE(m_client->error().code(), 513);
    }

    void emptyDeclarationSendsNothing()
    {
        const QStringList logsBefore = logFiles();
        m_client->setRequestBuilder(std::make_unique<OrderTransferTestEmptyBuilder>());
        QString form;
        QString success;
        QString failure;
        const bool declared = m_client->orderDeclaration(*m_session, nullptr, m_value, m_order, form, success, failure);
        // The builder is taken out before the first check. A failing check returns from the
        // function at once, and the empty builder would then serve the following declarations too.
        m_client->setRequestBuilder(nullptr);
        QVERIFY(!declared);
        QVERIFY(m_lab.requests().isEmpty());
        QCOMPARE(logFiles(), logsBefore);
    }

    // Two logs in one second get two names: the second one the next free
    // number behind the time stamp.
    void twoLogsInOneSecond()
    {
        // Reads the running number from a log name. The plain name has 20 characters and counts as
        // 1; a further one has an underscore at index 20 and its number from index 21, so a
        // 22-character name ending in _2 gives 2.
        const auto number = [](const QString& name) {
            return name.size() == 20 ? 1 : name.mid(21).toInt();
        };
        QString first;
        QString second;
        // The clock may pass to the next second between the two writes, which gives two plain
        // names and proves nothing. Up to three attempts are made to get both into one second; if
        // none does, the comparison after the loop fails.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QStringList before = logFiles();
            QVERIFY(m_client->writeOrderDeclaration(QStringLiteral("<a>ä</a>")));
            QStringList added = logFiles();
            for (const QString& name : before)
                added.removeOne(name);
            QCOMPARE(added.size(), 1);
            first = added.first();
            QVERIFY(m_client->writeOrderDeclaration(QStringLiteral("<b/>")));
            added = logFiles();
            for (const QString& name : before)
                added.removeOne(name);
            // The listing from before the attempt lacks the first log as well, so that one has to
            // be taken out separately to leave the second.
            added.removeOne(first);
            QCOMPARE(added.size(), 1);
            second = added.first();
            if (first.left(20) == second.left(20))
                break;
        }
        QCOMPARE(second.left(20), first.left(20));
        // Compared with the first log's number and not with 2, because an earlier log may already
        // have the plain name of that second: the first can then be number 2 and the second number
        // 3.
        QCOMPARE(number(second), number(first) + 1);
        QCOMPARE(second.at(20), QLatin1Char('_'));
        const OrderTransferTestLog log = orderTransferTestReadLog(m_writeable + QStringLiteral("/orderlog/") + first);
        QVERIFY(log.checksumsMatch);
        QCOMPARE(QString::fromUtf8(log.text), QStringLiteral("<a>ä</a>"));
        // The umlaut takes two bytes in UTF-8: 3 for the opening tag, 2 for the letter and 4 for
        // the closing tag make 9, while the text has 8 characters.
        QCOMPARE(log.length, 9u); // bytes, not characters
    }

    void finish_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("replyCode");
        QTest::addColumn<bool>("withPayment");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("code");
        QTest::newRow("finished") << 200 << 0 << false << true << 0;
        QTest::newRow("finished with payment") << 200 << 0 << true << true << 0;
        QTest::newRow("HTTP 500") << 500 << 0 << false << false << 5001;
        QTest::newRow("reply code stays") << 200 << 513 << false << false << 513;
    }
    // Checks that a failed finish leaves both addresses and the session's order id alone, and that
    // a finish without payment leaves the addresses alone although it succeeds.
    void finish()
    {
        QFETCH(int, status);
        QFETCH(int, replyCode);
        QFETCH(bool, withPayment);
        QFETCH(bool, ok);
        QFETCH(int, code);
        ZelkHttpServer::Reply reply = withPayment
            ? ZelkLabXtci::finish("ORD-1", "Ihre Bestellung", "https://pay.invalid/p", "https://pay.invalid/r", replyCode)
            : ZelkLabXtci::finish("ORD-1", "Ihre Bestellung", QByteArray(), QByteArray(), replyCode);
        // The reply is built as a good one and only then gets the row's HTTP status, so the row
        // with 500 has a readable body and must still fail.
        reply.status = status;
        m_lab.setXtciRoute("orderfinish_request", reply);
        QString paymentUrl = QStringLiteral("unchanged");
        QString returnUrl = QStringLiteral("unchanged");
        QCOMPARE(m_client->orderFinish(*m_session, m_order, QStringLiteral("https://pay.invalid/end?a=1?b"), paymentUrl, returnUrl), ok);
        QCOMPARE(m_client->error().code(), code);
        // The query string begins after the first question mark of the address; the second one
        // belongs to the value, so a=1?b has to arrive whole. The request is checked in the
        // failing rows too, since it was sent there as well.
        QVERIFY(m_lab.requests().first().body.contains("<form_based_payment_query_string>a=1?b</form_based_payment_query_string>"));
        QCOMPARE(paymentUrl, withPayment ? QStringLiteral("https://pay.invalid/p") : QStringLiteral("unchanged"));
        QCOMPARE(returnUrl, withPayment ? QStringLiteral("https://pay.invalid/r") : QStringLiteral("unchanged"));
        QCOMPARE(m_session->orderID(7001), ok ? QStringLiteral("ORD-1") : QString());
        if (ok)
            QCOMPARE(m_session->orderText(7001), QByteArray("Ihre Bestellung"));
    }

    // A finish the lab took and did not answer may have finished the order:
    // its own code, whatever cut the answer off; a refused connection never
    // reached the lab and keeps its code.
    void finishWithoutAnswer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("no answer in time") << 0 << int(ETNetworking::NoAnswerOnFinish);
        QTest::newRow("closed without answer") << 1 << int(ETNetworking::NoAnswerOnFinish);
        QTest::newRow("reset without answer") << 2 << int(ETNetworking::NoAnswerOnFinish);
        QTest::newRow("HTTP 502") << 3 << 3502;
    }
    void finishWithoutAnswer()
    {
        QFETCH(int, kind);
        QFETCH(int, code);
        ZelkHttpServer::Reply reply;
        // The first three kinds take the request and give no answer in different ways: silence
        // until the client's timeout, an orderly close and a reset. The last one does answer, with
        // HTTP 502, and so gets a code made from the status.
        if (kind == 0)
            reply.silent = true;
        else if (kind == 1)
            reply.closeUnanswered = true;
        else if (kind == 2)
            reply = ZelkHttpServer::Reply::resetUnanswered();
        else
            reply = ZelkHttpServer::Reply{502, "kaputt"};
        m_lab.setXtciRoute("orderfinish_request", reply);
        const int timeout = m_client->postTimeout();
        m_client->setPostTimeout(2);
        // The timeout belongs to the shared client and init() does not set it back. The guard
        // restores it even when a failing check leaves the function early.
        const auto restore = qScopeGuard([this, timeout] { m_client->setPostTimeout(timeout); });
        QString paymentUrl;
        QString returnUrl;
        QVERIFY(!m_client->orderFinish(*m_session, m_order, QString(), paymentUrl, returnUrl));
        QCOMPARE(m_client->error().code(), code);
        QCOMPARE(m_session->orderID(7001), QString());
    }

    void endSessions()
    {
        ETLabSession* accounts = m_session.get();
        // With no session id stored there is nothing to end: the call succeeds and the lab hears
        // nothing.
        accounts->clearSession(7001);
        QVERIFY(m_client->endSession(*m_session, 7001, QStringLiteral("normal")));
        QVERIFY(m_lab.requests().isEmpty());

        for (int number : {7001, 7002, 7003})
            accounts->setSessionID(number, QStringLiteral("S%1").arg(number));
        // Only the second request, the one for 7002, is refused. The client must still go on to
        // 7003, keep the session of 7002, drop the other two and report the whole call as failed.
        m_lab.setXtciFault("endsession_request", ZelkLabXtci::reply("endsession_request", 2, QByteArray(), QByteArray()), 2);
        QVERIFY(!m_client->endSessions(*m_session, {7001, 7002, 7003}, QStringLiteral("abort")));
        QCOMPARE(labRoots().size(), 3);
        QVERIFY(!accounts->hasSession(7001));
        QVERIFY(accounts->hasSession(7002));
        QVERIFY(!accounts->hasSession(7003));
        QVERIFY(m_lab.requests().at(2).body.contains("S7003"));
        accounts->clearSession(7002);
    }

    void uploadStatusList_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<qint64>("total");
        // Builds one file entry as the lab would send it; the id also serves as the file name.
        const auto entry = [](const char* id, const char* total) {
            return QByteArray("<file><total_bytes>") + total + "</total_bytes><filename>/o/" + id
                + ".jpg</filename><uplurl>https://lab/u</uplurl><uplid>" + id + "</uplid></file>";
        };
        // In the expected entries the number behind the colon is the count of attempts. It starts
        // at 0 and goes up when the id is listed again, so A given twice makes one entry, A:1.
        QTest::newRow("repeated id in one answer")
            << "<content>" + entry("A", "0") + entry("A", "0") + "</content>" << QByteArray("<content/>")
            << QStringList{"A:1"} << qint64(0);
        // A brings 0, so B's 5000 becomes the total, and the 7000 and 9000 of the second answer no
        // longer change it. B is listed again and stands at 1, while A stays in the list although
        // the second answer leaves it out.
        QTest::newRow("total from the first non-zero, later ones ignored")
            << "<content>" + entry("A", "0") + entry("B", "5000") + "</content>"
            << "<content>" + entry("B", "7000") + entry("C", "9000") + "</content>" << QStringList{"A:0", "B:1", "C:0"}
            << qint64(5000);
        // The value lies above 4294967295, the largest unsigned 32-bit number, so it would come
        // out changed if it passed through a 32-bit type on the way.
        QTest::newRow("beyond 32 bits") << "<content>" + entry("A", "6000000000") + "</content>" << QByteArray("<content/>")
                                        << QStringList{"A:0"} << qint64(6000000000);
        // The entry is dropped for want of an id, but its total of 7 still counts.
        QTest::newRow("no id, no entry") << QByteArray("<content><file><total_bytes>7</total_bytes></file></content>")
                                         << QByteArray("<content/>") << QStringList() << qint64(7);
    }
    void uploadStatusList()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, entries);
        QFETCH(qint64, total);
        // One list reads both answers in turn, as it does over the passes of an upload, so what
        // the first answer left behind affects the second.
        ETUploadStatusList list;
        for (const QByteArray& answer : {first, second}) {
            QDomDocument doc;
            QVERIFY(doc.setContent(answer));
            list.read(doc.documentElement());
        }
        QStringList found;
        for (int i = 0; i < list.count(); ++i)
            found << QStringLiteral("%1:%2").arg(list.at(i)->uploadId()).arg(list.at(i)->attempts());
        QCOMPARE(found, entries);
        QCOMPARE(list.totalBytes(), total);
    }

    void completeAtOnce()
    {
        // Code 53 with an empty list tells the client that nothing remains to be uploaded. It ends
        // without an upload, a stop request or an error.
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({}, 53));
        QVERIFY(!m_client->fastUpload(*m_session, m_order, &m_jobs));
        QCOMPARE(labRoots(), QStringList{QStringLiteral("uploadctrl_request")});
        QVERIFY(!m_client->hasError());
    }

    // A uploads, B fails twice (class 2): A leaves the list, B gets its
    // second try at once, then a pause and a stop request; the next pass
    // lists B again and it uploads. Every file arrives intact.
    void uploadRetries()
    {
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({}, 53));
        m_lab.setXtciFault("uploadctrl_request", ZelkLabXtci::uploadControl({file("a.jpg", "A", 1419), file("b.jpg", "B")}), 1);
        // The numbers count the requests of this root: the first lists A and B, the second is the
        // stop request and falls to the route above, the third lists B again. The total of 9999 is
        // there to be ignored.
        m_lab.setXtciFault("uploadctrl_request", ZelkLabXtci::uploadControl({file("b.jpg", "B", 9999)}), 3);
        // Starts at the second upload and lasts for two, so A passes, both tries of B in the first
        // pass fail, and B's third try gets the normal answer.
        m_lab.setFault("/upload", ZelkLabXtci::uploadAnswer(100), 2, 2);
        QSignalSpy task(m_client, &ETNetworking::startNewTask);
        QSignalSpy bytes(m_client, &ETNetworking::baseBytesTransmitted);
        QVERIFY(!m_client->fastUpload(*m_session, m_order, &m_jobs));
        QCOMPARE(labRoots(), (QStringList{"uploadctrl_request", "upload:A", "upload:B", "upload:B", "uploadctrl_request",
                                          "uploadctrl_request", "upload:B", "uploadctrl_request"}));
        QVERIFY(m_lab.requests().at(4).body.contains("bulk_stop"));
        QCOMPARE(sleeps(), QList<unsigned int>{2});
        QCOMPARE(task.size(), 2);
        QCOMPARE(task.at(0).at(1).toLongLong(), 1419);
        // The second pass still announces 1419, the total of the first answer, and not the 9999
        // sent with the later list.
        QCOMPARE(task.at(1).at(1).toLongLong(), 1419);
        // The two files have 692 and 727 bytes, together the 1419 announced. B was sent three
        // times but counts once, as failed tries add nothing.
        QCOMPARE(m_client->transmittedBytes(), qint64(692 + 727));
        QCOMPARE(bytes.last().first().toLongLong(), qint64(692 + 727));
        for (const ZelkHttpServer::Request& request : m_lab.requests()) {
            if (request.path != "/upload")
                continue;
            const QByteArray id = request.part("uplid").data;
            const QString name = id == "A" ? QStringLiteral("a.jpg") : QStringLiteral("b.jpg");
            QCOMPARE(request.part("upload").data, ZelkTest::readFile(m_jobs.folder + QLatin1Char('/') + name));
            QCOMPARE(request.part("upload").contentType, QByteArray("image/jpeg"));
        }
    }

    // Answer code 1 ends the upload at the first file: A gets no second try, B is not sent, there
    // is no pause and no stop request, and the code is passed on as the client's error.
    void classOneEndsTheWalk()
    {
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({file("a.jpg", "A"), file("b.jpg", "B")}));
        m_lab.setRoute("/upload", ZelkLabXtci::uploadAnswer(1));
        QVERIFY(m_client->fastUpload(*m_session, m_order, &m_jobs));
        QCOMPARE(m_client->error().code(), 1);
        QCOMPARE(labRoots(), (QStringList{"uploadctrl_request", "upload:A"}));
        QVERIFY(sleeps().isEmpty());
    }

    void emptyFileIsDamaged()
    {
        // The damaged file comes first, so the single request recorded below also shows that the
        // walk ends there and the good file behind it is not sent.
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({file("empty.jpg", "E"), file("a.jpg", "A")}));
        QVERIFY(m_client->fastUpload(*m_session, m_order, &m_jobs));
        QCOMPARE(m_client->error().code(), 5003);
        QCOMPARE(m_client->error().detail(), m_jobs.folder + QStringLiteral("/empty.jpg"));
        QCOMPARE(labRoots(), QStringList{QStringLiteral("uploadctrl_request")});
    }

    // Code 32: ten seconds (in short steps that a cancel may end), a stop
    // request, and again; three tries.
    void waitAnswer()
    {
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({}, 32));
        ETUploadStatusList list;
        QVERIFY(!m_client->startUpload(*m_session, m_order, true, list));
        QCOMPARE(labRoots("bulk_start").size(), 3);
        QCOMPARE(labRoots("bulk_stop").size(), 3);
        // Counted in milliseconds because the waits are split into short steps: three waits of
        // 10000 ms make 30000, however the steps are cut.
        QCOMPARE(sleptMs(), qint64(30000));
        QVERIFY(list.isEmpty());
    }

    void cancelDuringAFile()
    {
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({file("a.jpg", "A"), file("b.jpg", "B")}));
        ZelkHttpServer::Reply slow = ZelkLabXtci::uploadAnswer(0);
        // The answer takes longer than the 3500 ms allowed below, so the client can pass only by
        // breaking off the transfer and not by waiting for the answer.
        slow.delayMs = 4000;
        m_lab.setRoute("/upload", slow);
        std::thread canceller([this] {
            QElapsedTimer clock;
            clock.start();
            // Waits until the lab has both the list request and the upload, so that the cancel
            // falls into the running file. The limit of 5000 ms lets the thread end, and join()
            // return, even if the upload never comes.
            while (labRoots().size() < 2 && clock.elapsed() < 5000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m_client->setCancelled(true);
        });
        ZelkTest::MessageRecorder recorder;
        QElapsedTimer clock;
        clock.start();
        const bool unfinished = m_client->fastUpload(*m_session, m_order, &m_jobs);
        // Joined before the first check, because a failing check returns at once and destroying a
        // std::thread that is still joinable terminates the program.
        canceller.join();
        QVERIFY(unfinished);
        QVERIFY(clock.elapsed() < 3500);
        QVERIFY(m_client->isCancelled());
        QVERIFY(recorder.contains(QStringLiteral("ETNetworking::fastUpload cancelled")));
        QCOMPARE(labRoots(), (QStringList{"uploadctrl_request", "upload:A"}));
        // A file that was broken off does not count, even if its bytes were already on the way.
        QCOMPARE(m_client->transmittedBytes(), qint64(0));
    }

    // A relative name is one of the order folder, whatever the working
    // folder.
    void relativeNameInTheOrderFolder()
    {
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({}, 53));
        // The entry is written out here because file() would put the folder in front of the name.
        m_lab.setXtciFault("uploadctrl_request", ZelkLabXtci::uploadControl({{"c.jpg", uploadUrl(), "C", 0}}), 1);
        QVERIFY(!m_client->fastUpload(*m_session, m_order, &m_jobs));
        QCOMPARE(labRoots(), (QStringList{"uploadctrl_request", "upload:C", "uploadctrl_request"}));
        QCOMPARE(m_lab.requests().at(1).part("upload").data, ZelkTest::readFile(m_jobs.folder + QStringLiteral("/c.jpg")));
    }

    // Only prepared files of the order folder go out, and only to https
    // addresses of the order server.
    void uploadTargets_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("url");
        QTest::newRow("parent folder") << QStringLiteral("../a.jpg") << QString();
        QTest::newRow("dots inside the path") << QStringLiteral("%1/../x/a.jpg") << QString();
        QTest::newRow("absolute outside") << QStringLiteral("/etc/passwd") << QString();
        QTest::newRow("link out") << QStringLiteral("%1/link.jpg") << QString();
        QTest::newRow("not prepared") << QStringLiteral("%1/other.jpg") << QString();
        QTest::newRow("plain http") << QStringLiteral("%1/a.jpg") << QStringLiteral("http://127.0.0.1:%2/upload");
        QTest::newRow("another host") << QStringLiteral("%1/a.jpg") << QStringLiteral("https://upload.invalid/upload");
        QTest::newRow("login in the address") << QStringLiteral("%1/a.jpg") << QStringLiteral("https://u:p@127.0.0.1:%2/upload");
    }
    void uploadTargets()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, url);
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("outside")) + QStringLiteral("/secret.jpg");
        QVERIFY(ZelkTest::writeFile(outside, "secret"));
        // The folder is shared by the rows, and QFile::link() fails if the name is already taken,
        // so the link of the previous row has to go first.
        QFile::remove(m_jobs.folder + QStringLiteral("/link.jpg"));
        QVERIFY(QFile::link(outside, m_jobs.folder + QStringLiteral("/link.jpg")));
        QVERIFY(ZelkTest::writeFile(m_jobs.folder + QStringLiteral("/other.jpg"), "other"));
        OrderTransferTestJobs jobs = m_jobs;
        // The link is listed as prepared in a copy of the jobs, so its row can be refused only for
        // where the link leads. other.jpg is left out of the list on purpose: being unlisted is
        // what its row is about.
        jobs.files << m_jobs.folder + QStringLiteral("/link.jpg");
        const QByteArray name = fileName.contains(QStringLiteral("%1")) ? fileName.arg(m_jobs.folder).toUtf8() : fileName.toUtf8();
        // arg() replaces the lowest-numbered marker present, so the port goes into %2 although the
        // address has no %1. Rows without an address use the lab's proper one, so the file name
        // alone is at fault there.
        const QByteArray address = url.isEmpty() ? uploadUrl() : url.arg(m_lab.port()).toUtf8();
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({{name, address, "X", 0}}));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(m_client->fastUpload(*m_session, m_order, &jobs));
        QCOMPARE(m_client->error().code(), ETNetworking::UploadRefused);
        // The list request is the only one recorded, so the refusal came before anything of the
        // file left the client.
        QCOMPARE(labRoots(), QStringList{QStringLiteral("uploadctrl_request")});
        QVERIFY(recorder.contains(QStringLiteral("ETNetworking::uploadFile refused ") + QString::fromUtf8(name)));
    }

    // An upload that goes on after the order's processor was deleted sends
    // nothing: no processor, no prepared file.
    void uploadAfterTheProcessorIsGone()
    {
        // Made on the heap as a QObject so that it can be deleted between the declaration, which
        // gives it to the client, and the upload, which passes no job source of its own.
        auto* jobs = new OrderTransferTestObjectJobs;
        jobs->folder = m_jobs.folder;
        jobs->files = m_jobs.files;
        m_lab.setXtciRoute("orderdeclaration_request", ZelkLabXtci::declaration("x", "y", "z"));
        QString form;
        QString success;
        QString failure;
        QVERIFY(m_client->orderDeclaration(*m_session, jobs, m_value, m_order, form, success, failure));
        delete jobs;
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({file("b.jpg", "B")}));
        ZelkTest::MessageRecorder recorder;
        // b.jpg does lie in the order folder and would be accepted with a job source, so the
        // refusal comes from the missing processor alone.
        QVERIFY(m_client->fastUpload(*m_session, m_order, nullptr));
        QCOMPARE(m_client->error().code(), ETNetworking::UploadRefused);
        QVERIFY(recorder.contains(QStringLiteral("no prepared order")));
    }

    // A slow line: the picture takes three times the lab's idle time, but
    // its bytes keep coming, and it arrives whole.
    void slowLineArrivesWhole()
    {
        m_lab.setIdleTimeout(1000);
        // At 20000 bytes a second the 60000 bytes need about 3 seconds, against an idle time of 1
        // second. The check for at least 2500 ms leaves some slack and proves that the line really
        // slowed the picture down.
        m_line.setTunnelRate(20000);
        useLine();
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({}, 53));
        m_lab.setXtciFault("uploadctrl_request", ZelkLabXtci::uploadControl({file("big.jpg", "G", 60000)}), 1);
        // The lab's count of refused requests runs on through the functions, so the test compares
        // it with its value from before the upload.
        const int refused = m_lab.refusedRequests();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!m_client->fastUpload(*m_session, m_order, &m_jobs));
        QVERIFY(clock.elapsed() >= 2500);
        QVERIFY(!m_client->hasError());
        QCOMPARE(labRoots(), (QStringList{"uploadctrl_request", "upload:G", "uploadctrl_request"}));
        QCOMPARE(takenUploads("G"), QList<QByteArray>{ZelkTest::readFile(m_jobs.folder + QStringLiteral("/big.jpg"))});
        QCOMPARE(m_lab.refusedRequests(), refused);
        QCOMPARE(m_client->transmittedBytes(), qint64(60000));
        // It went by the line.
        QVERIFY(!m_line.requests().isEmpty());
    }

    // A line that breaks or stalls in the middle of the picture: the lab
    // refuses what came (a stall longer than its idle time it answers with
    // 408), the client sends the picture again, and the lab takes only the
    // whole one.
    void cutUploadIsSentAgain_data()
    {
        QTest::addColumn<int>("stallMs");
        // What the client saw of the first try.
        QTest::addColumn<QString>("clientSees");
        // The break can show up in curl as 52 (nothing received), 55 (sending failed) or 56
        // (receiving failed), depending on when the client notices it, so the pattern accepts the
        // three.
        QTest::newRow("line breaks") << 0 << QStringLiteral("curl_error[ =]5[256]");
        // The stall of 2000 ms is longer than the lab's idle time of 1000 ms, so the lab answers
        // first. For curl the transfer went well, and only the HTTP status tells of the failure.
        QTest::newRow("line stalls") << 2000 << QStringLiteral("curl_error=0 http_code=408");
    }
    void cutUploadIsSentAgain()
    {
        QFETCH(int, stallMs);
        QFETCH(QString, clientSees);
        const QRegularExpression firstTry(clientSees);
        m_lab.setIdleTimeout(1000);
        // Cuts the line once, after 20000 bytes, so the second try finds it whole. With a stall of
        // 0 the line breaks; otherwise it pauses for that many milliseconds.
        m_line.setTunnelCut(20000, 1, stallMs);
        useLine();
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({}, 53));
        m_lab.setXtciFault("uploadctrl_request", ZelkLabXtci::uploadControl({file("big.jpg", "G", 60000)}), 1);
        const int refused = m_lab.refusedRequests();
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!m_client->fastUpload(*m_session, m_order, &m_jobs));
        QVERIFY(!m_client->hasError());
        QCOMPARE(m_lab.refusedRequests(), refused + 1);
        const QStringList messages = recorder.messages();
        QVERIFY2(std::any_of(messages.cbegin(), messages.cend(),
                             [&firstTry](const QString& message) { return firstTry.match(message).hasMatch(); }),
                 qPrintable(clientSees));
        QCOMPARE(takenUploads("G"), QList<QByteArray>{ZelkTest::readFile(m_jobs.folder + QStringLiteral("/big.jpg"))});
        // The part sent before the cut is not added: the count is 60000, not 80000.
        QCOMPARE(m_client->transmittedBytes(), qint64(60000));
    }

    // A lab that lists a file again and again without ever taking it.
    void fruitlessPasses()
    {
        // Set as the lasting answer and not as a fault on one request, so the list never becomes
        // empty and only the client's own limit can end the upload.
        m_lab.setXtciRoute("uploadctrl_request", ZelkLabXtci::uploadControl({file("b.jpg", "B")}));
        m_lab.setRoute("/upload", ZelkLabXtci::uploadAnswer(100));
        QVERIFY(m_client->fastUpload(*m_session, m_order, &m_jobs));
        QCOMPARE(m_client->error().code(), ETNetworking::UploadRefused);
        QCOMPARE(labRoots("bulk_start").size(), ETNetworking::MaxFruitlessPasses);
        // One upload more than passes: B gets its immediate second try once, in the first pass,
        // and a single try in the later ones. Four passes, for example, would make five uploads.
        QCOMPARE(labRoots().count(QStringLiteral("upload:B")), ETNetworking::MaxFruitlessPasses + 1);
    }
};

ZELK_TEST_MAIN(TestOrderTransfer)
#include "tst_ordertransfer.moc"
