// The choice of the order server: the server list, the built-in servers
// behind it, failing servers, a reply's new list and the addresses it names,
// and the server given on the command line.
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETApplicationConfig.h"
#include "ETConfigNetwork.h"
#include "ETKeyAccountManager.h"
#include "ETNetworkingActionLoadBalancing.h"
#include "ETNetworkingActionNoLoadBalancing.h"
#include "ETNetworkingController.h"
#include "ETPlatformIndependent.h"

#include <QFile>

namespace {

using LoadBalancingServers = QList<QPair<QByteArray, QByteArray>>;

// The answer of a server that is up but not working. Its status reaches the caller as 3000 + 503 =
// 3503, the number that the exhausted list reports below.
ZelkHttpServer::Reply loadBalancingBroken()
{
    return ZelkHttpServer::Reply{503, "down", 0, "text/plain"};
}

} // namespace

// Two local servers, index 0 and 1, take the place of the built-in ones. A test prepares their
// replies and perhaps a list file, runs the choice through choose() and then reads the result from
// the network configuration, the list file and the requests each server received.
class TestLoadBalancing : public QObject
{
    Q_OBJECT

    QString m_resources;
    QString m_writable;
    ZelkTestLab m_labs;

    QByteArray controller(int index) { return m_labs.controllerUrl(index).toUtf8(); }
    // The DTD address is plain http, while the controller is reached over https; serverOption()
    // expects the same pairing for addresses made from the option.
    QByteArray dtd(int index) { return "http://" + m_labs.host(index).toUtf8() + "/xtci2.1/dtd"; }
    QString listPath() const { return m_writable + QStringLiteral("/xtci_servers.xml"); }

    // Runs the server choice; the lab each request went to, in order.
    QList<int> choose(int* code)
    {
        ETNetworkingActionLoadBalancing action(0);
        const ETNetworkingResult result = action.run();
        *code = result.errorCode();
        QList<int> order;
        // Both labs count their requests: with one request to each, the
        // order is that of the attempts.
        for (int index : {0, 1}) {
            // Adds the index once per request: one request to each server gives {0, 1}, and a
            // second try at server 1 would give {0, 1, 1}. The requests count from the last
            // clear(), so a test that chooses twice has to clear in between.
            for (int i = 0; i < m_labs.lab(index).requests().size(); ++i)
                order << index;
        }
        return order;
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        m_writable = ZelkTest::makeTempDir(QStringLiteral("writeable"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(m_writable));
        // Skipping here, before any test function, skips the whole class, so init() need not ask
        // again.
        if (!m_labs.start(m_resources))
            QSKIP("no openssl command or no TLS backend");
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/keyaccount.xml"),
                                    "<keyaccounts><masterkeyaccount>7000</masterkeyaccount></keyaccounts>"));
        // The tests without a list file rest on this: the built-in servers must be the two local
        // ones, in this order.
        QCOMPARE(ETNetworkingActionLoadBalancing::builtInHosts(), (QStringList{m_labs.host(0), m_labs.host(1)}));
    }

    void init()
    {
        m_labs.clear();
        // A list left by an earlier test would take precedence over the built-in servers.
        QFile::remove(listPath());
        // An address under the reserved .invalid domain, which no server answers. If it is still
        // set after a run, the choice has not written an address.
        ETConfigNetwork::instance()->setServerURL(QStringLiteral("https://none.invalid/"));
        // Each server names itself in its reply, so the address in the configuration afterwards
        // tells which one was chosen.
        for (int index : {0, 1})
            m_labs.lab(index).setXtciRoute("xtci2_request", ZelkLabXtci::serverChoice(controller(index), dtd(index)));
    }

    void withoutListTheBuiltInServers()
    {
        ZelkTest::MessageRecorder recorder;
        m_labs.lab(0).setXtciFault("xtci2_request", loadBalancingBroken(), 1);
        int code = -1;
        QCOMPARE(choose(&code), (QList<int>{0, 1}));
        QCOMPARE(code, 0);
        // Just a lower limit, as the message may come with each look for the file; how often the
        // search looks is left open.
        QVERIFY(recorder.count(QStringLiteral("xtci_servers.xml not found, using default")) >= 2);
        QCOMPARE(ETConfigNetwork::instance()->serverURL(), m_labs.controllerUrl(1));
        QCOMPARE(ETConfigNetwork::instance()->serverDTD(), QString::fromUtf8(dtd(1)));
        // The request asks for the protocol, without a session.
        const QByteArray body = m_labs.lab(1).requests().first().body;
        QVERIFY(body.contains("<server_protocol>2.1</server_protocol>"));
        QVERIFY(!body.contains("ocsid"));
    }

    void serverList_data()
    {
        QTest::addColumn<LoadBalancingServers>("list");
        QTest::addColumn<int>("failing");
        QTest::addColumn<QList<int>>("tried");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("chosen");
        // An entry without a controller address is passed over without a request: server 0 is not
        // among those tried.
        QTest::newRow("first url empty: skipped")
            << LoadBalancingServers{{"", dtd(0)}, {controller(1), dtd(1)}} << 0 << QList<int>{1} << 0 << 1;
        // The list covers position 0 only. After its server fails, the search goes on with
        // position 1 of the built-in servers, which is server 1.
        QTest::newRow("one listed server failing: built-in 2")
            << LoadBalancingServers{{controller(0), dtd(0)}} << 1 << QList<int>{0, 1} << 0 << 1;
        // With both servers broken there is no choice; -1 stands for that and leaves out the check
        // of the address.
        QTest::newRow("all failing: 5000")
            << LoadBalancingServers{{controller(0), dtd(0)}} << 2 << QList<int>{0, 1} << 5000 << -1;
        // Listed in reverse order on purpose: the built-in order would ask server 0 first, so {1}
        // shows that the list decides.
        QTest::newRow("two listed: only the list")
            << LoadBalancingServers{{controller(1), dtd(1)}, {controller(0), dtd(0)}} << 0 << QList<int>{1} << 0 << 1;
    }
    void serverList()
    {
        QFETCH(LoadBalancingServers, list);
        QFETCH(int, failing);
        QFETCH(QList<int>, tried);
        QFETCH(int, code);
        QFETCH(int, chosen);
        QVERIFY(ZelkTest::writeFile(listPath(), ZelkLabXtci::serverList(list)));
        // The number counts the broken servers: 1 breaks server 0, 2 breaks server 1 as well.
        if (failing >= 1)
            m_labs.lab(0).setXtciFault("xtci2_request", loadBalancingBroken(), 1);
        if (failing >= 2)
            m_labs.lab(1).setXtciFault("xtci2_request", loadBalancingBroken(), 1);
        ZelkTest::MessageRecorder recorder;
        int got = -1;
        QCOMPARE(choose(&got), tried);
        QCOMPARE(got, code);
        if (chosen >= 0)
            QCOMPARE(ETConfigNetwork::instance()->serverURL(), m_labs.controllerUrl(chosen));
        // One bracket for each server tried, in this case two with the code 3503, while the run as
        // a whole ends in 5000.
        if (code == 5000)
            QVERIFY(recorder.contains(QStringLiteral(
                "ETNetworkingActionLoadBalancing::sendRequest() server list exhausted errorCodes=[3503][3503]")));
    }

    // A reply that names no server, or a server outside the lab, counts as
    // that server failing: the next one is asked, and neither the address
    // nor the list it sent is kept.
    void replyNamingNoLabServer_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("dtdUrl");
        QTest::addColumn<LoadBalancingServers>("list");
        QTest::newRow("empty url") << QByteArray() << QByteArray("http://127.0.0.1/dtd") << LoadBalancingServers{};
        // In this row and the two after it one part alone is foreign and the others name the local
        // machine, so the refusal can be traced to that part.
        QTest::newRow("foreign controller") << QByteArray("https://evil.example.org/xtci/controller")
                                            << QByteArray("http://127.0.0.1/dtd") << LoadBalancingServers{};
        QTest::newRow("foreign dtd") << QByteArray("https://127.0.0.1/c") << QByteArray("http://evil.example.org/dtd")
                                     << LoadBalancingServers{};
        // The reply's own addresses are acceptable; a single foreign entry in its list is enough
        // to discard the whole reply.
        QTest::newRow("foreign list entry")
            << QByteArray("https://127.0.0.1/c") << QByteArray("http://127.0.0.1/dtd")
            << LoadBalancingServers{{"https://evil.example.org/controller", "http://evil.example.org/dtd"}};
    }
    void replyNamingNoLabServer()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, dtdUrl);
        QFETCH(LoadBalancingServers, list);
        // Server 1 keeps the reply from init() and names itself, so the run still ends with code
        // 0.
        m_labs.lab(0).setXtciRoute("xtci2_request", ZelkLabXtci::serverChoice(url, dtdUrl, list));
        int code = -1;
        QCOMPARE(choose(&code), (QList<int>{0, 1}));
        QCOMPARE(code, 0);
        QCOMPARE(ETConfigNetwork::instance()->serverURL(), m_labs.controllerUrl(1));
        // init() removed the file, so its absence means that the list from the refused reply was
        // not stored.
        QVERIFY(!QFile::exists(listPath()));
    }

    // A proxy that cannot be reached fails every server alike: the search
    // ends with the first server's answer.
    void proxyUnreachableStopsAtOnce()
    {
        // No proxy takes part: the server sends the code itself, which is enough to see how the
        // search treats 3005.
        m_labs.lab(0).setXtciRoute("xtci2_request", ZelkLabXtci::reply("xtci2_request", 3005, QByteArray(), QByteArray()));
        ZelkTest::MessageRecorder recorder;
        int code = -1;
        QCOMPARE(choose(&code), QList<int>{0});
        QCOMPARE(code, 3005);
        QVERIFY(!recorder.contains(QStringLiteral("server list exhausted")));
        // Still the address from init(): a search that was broken off leaves the configuration
        // alone.
        QCOMPARE(ETConfigNetwork::instance()->serverURL(), QStringLiteral("https://none.invalid/"));
    }

    void replyListReplacesTheWritableCopy()
    {
        // Server 0 sends a list that starts with server 1, so a later run shows by its first
        // request whether the new list is used. The second entry lies in the service domain, which
        // the address check accepts, but it is not contacted.
        const LoadBalancingServers sent{{controller(1), dtd(1)}, {"https://lab7.lab.zelk-color.invalid/c", "http://lab7.lab.zelk-color.invalid/d"}};
        m_labs.lab(0).setXtciRoute("xtci2_request", ZelkLabXtci::serverChoice(controller(0), dtd(0), sent));
        int code = -1;
        QCOMPARE(choose(&code), QList<int>{0});
        QCOMPARE(code, 0);
        QVERIFY(QFile::exists(listPath()));
        QCOMPARE(ETNetworkingActionLoadBalancing::serverUrl(0), m_labs.controllerUrl(1));
        QCOMPARE(ETNetworkingActionLoadBalancing::serverUrl(1), QStringLiteral("https://lab7.lab.zelk-color.invalid/c"));
        // Looking up an entry's address also puts its DTD address into the configuration. This
        // check must therefore follow the lookup of position 1, as one of another position in
        // between would change the value.
        QCOMPARE(ETConfigNetwork::instance()->serverDTD(), QStringLiteral("http://lab7.lab.zelk-color.invalid/d"));
        // The list has two entries, and with that the built-in servers are not appended: position
        // 2 is empty.
        QVERIFY(ETNetworkingActionLoadBalancing::serverUrl(2).isEmpty());
        // A reply without a list leaves it.
        m_labs.clear();
        m_labs.lab(1).setXtciRoute("xtci2_request", ZelkLabXtci::serverChoice(controller(1), dtd(1)));
        // The stored list now decides, and its first entry is server 1; the first run, without a
        // list, began with server 0.
        QCOMPARE(choose(&code), QList<int>{1});
        QCOMPARE(ETNetworkingActionLoadBalancing::serverUrl(1), QStringLiteral("https://lab7.lab.zelk-color.invalid/c"));
    }

    void serverOption_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("dtdUrl");
        // A name without a dot is completed with the service domain; one with a dot, as in the
        // next row, is taken as it is.
        QTest::newRow("short name in the service domain")
            << "lab5" << "https://lab5.lab.zelk-color.invalid/xtci2.1/controller"
            << "http://lab5.lab.zelk-color.invalid/xtci2.1/dtd";
        QTest::newRow("dotted name") << "lab5.example.org" << "https://lab5.example.org/xtci2.1/controller"
                                     << "http://lab5.example.org/xtci2.1/dtd";
        // In a full address "%p" is replaced by the protocol version 2.1. The DTD address is the
        // same one with http for https; host, port and path stay.
        QTest::newRow("full address") << "https://127.0.0.1:1/xtci%p/controller"
                                      << "https://127.0.0.1:1/xtci2.1/controller"
                                      << "http://127.0.0.1:1/xtci2.1/controller";
    }
    void serverOption()
    {
        QFETCH(QString, option);
        QFETCH(QString, url);
        QFETCH(QString, dtdUrl);
        ETApplicationConfig::instance()->setServer(option);
        ETNetworkingController networking(new ETNetworkingActionNoLoadBalancing(0));
        QVERIFY(networking.execute());
        // Taken back before the comparisons, because a failing QCOMPARE leaves the function and
        // the option would stay set in the shared configuration.
        ETApplicationConfig::instance()->setServer(QString());
        QCOMPARE(ETConfigNetwork::instance()->serverURL(), url);
        QCOMPARE(ETConfigNetwork::instance()->serverDTD(), dtdUrl);
        // The given address is used without asking a server for its choice.
        QVERIFY(m_labs.lab(0).requests().isEmpty());
    }
};

ZELK_TEST_MAIN(TestLoadBalancing)
#include "tst_loadbalancing.moc"
