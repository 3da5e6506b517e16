/*
 * Runs the GeoNames search connector against an HTTP server inside the test process and checks
 * both ends of the exchange: the request line that goes out, and the cards, paging text or return
 * value made of the reply. initTestCase writes a configuration naming the server's port, installs
 * the reply of 50 entries and sets up the result page once; init writes the configuration again
 * and empties the request log before each run. The connector is a singleton, so its last search
 * and its cards carry over from test to test, and tests that change the reply put the 50 entries
 * back.
 */
#include "ZelkHttpServer.h"
#include "ZelkLabServices.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETBackgroundJob.h"
#include "ETGeonamesAPI.h"
#include "ETGeonamesItem.h"
#include "ETPlatformIndependent.h"

#include <QLabel>
#include <QTcpServer>
#include <QVBoxLayout>

#include <memory>

namespace {

// A port on 127.0.0.1 on which nobody listens.
quint16 geonamesTestClosedPort()
{
    // Port 0 lets the system pick a free port. The number is read while the server still lives;
    // its destructor then closes the port, so a later connection to it finds no listener.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

QList<ETGeonamesItem*> geonamesTestCards(ETGeonamesAPI* service)
{
    QList<ETGeonamesItem*> cards;
    // A null layout ends the loop at once and gives an empty list, the same answer as a page
    // without cards.
    for (int i = 0; service->resultLayout() && i < service->resultLayout()->count(); ++i) {
        // Layout items without a widget, such as spacers, give null here, and qobject_cast passes
        // null on, so they are skipped like widgets of another class.
        if (auto* card = qobject_cast<ETGeonamesItem*>(service->resultLayout()->itemAt(i)->widget()))
            cards << card;
    }
    return cards;
}

} // namespace

// The GeoNames connector against a stand-in of the article search on
// 127.0.0.1: the request's items, the cards made from a reply of 50
// entries (markup, missing and unsafe links), error replies and the
// availability probe.
class TestGeonamesAPI : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_server;
    QString m_resources;
    // Handed to setupWidgets once and kept in a member, because the singleton goes on using its
    // page after any single test function has returned.
    std::unique_ptr<QWidget> m_page;

    // Writes default.xml, reloads the configuration and compares the port the connector now
    // reports. A false result means that the file could not be written or that the new address has
    // not reached the connector.
    bool configure(quint16 port)
    {
        // The language set here comes back as lang=de in the expected queries of
        // requestItemsInOrder.
        const QByteArray text = "<config><keyaccountname>Test</keyaccountname><language>de</language>"
                                "<country>82</country><currency>EUR</currency>"
                                "<useGeonamesService>true</useGeonamesService><geonames webservice=\"http://127.0.0.1:"
            + QByteArray::number(port) + "\" www=\"https://www.geonames.invalid\"/></config>";
        if (!ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), text))
            return false;
        ETApplicationConfig::instance()->load();
        return ETGeonamesAPI::webServiceRoot().port() == port;
    }

    // Runs a search as the dialog does, the job on this thread.
    void searchFor(const QString& term)
    {
        ETGeonamesAPI* service = ETGeonamesAPI::instance();
        ETSearchParameters parameters;
        parameters.searchTerm = term;
        parameters.kinds = ETSearchParameters::KindKeyword;
        service->setLastSearch(parameters);
        // Cards of an earlier search go first, so that what the caller counts comes from this job
        // alone.
        service->clearResults();
        std::unique_ptr<ETBackgroundJob> job(service->createSearchJob(ETOnlineService::NavigateNone, parameters));
        // The macro returns from this helper only; the checks of the calling test still run after
        // a failure here.
        QVERIFY(job);
        job->execute();
        // Delivers what the job has queued for this thread, so that the caller finds the cards in
        // place.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // The resource folder has to be set before configure loads from it, and the server has to
        // run before its port can be written into the file.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(m_server.start());
        QVERIFY(configure(m_server.port()));
        ZelkLabServices::setGeonames(
            m_server, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("online/geonames/wikipedia_50.xml"))));
        m_page.reset(new QWidget);
        ETGeonamesAPI::instance()->setupWidgets(m_page.get());
    }

    void init()
    {
        m_server.clearRequests();
        // Needed before each test because availability leaves a closed port behind and
        // plainHttpOnlyToTheLocalHost a root that the connector refuses.
        QVERIFY(configure(m_server.port()));
    }

    void requestItemsInOrder_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("kinds");
        QTest::addColumn<QByteArray>("query");
        // The ö travels as its two UTF-8 bytes C3 B6 and the blank as %20, so both words stay in
        // one q value.
        QTest::newRow("several words, one value") << "Köln Dom" << 1 << QByteArray("maxRows=50&lang=de&q=K%C3%B6ln%20Dom");
        QTest::newRow("empty term still sent") << "" << 1 << QByteArray("maxRows=50&lang=de&q=");
        // Unencoded, the ampersand would begin a new item and the plus could be read as a blank,
        // hence %26 and %2B.
        QTest::newRow("plus and ampersand stay in the term") << "C++ & Co" << 1
                                                             << QByteArray("maxRows=50&lang=de&q=C%2B%2B%20%26%20Co");
        // The value 2 has the lowest bit clear, so the q item is left out altogether, whereas the
        // empty term above still sends it without a value.
        QTest::newRow("no keyword kind") << "Köln" << 2 << QByteArray("maxRows=50&lang=de");
    }
    void requestItemsInOrder()
    {
        QFETCH(QString, term);
        QFETCH(int, kinds);
        QFETCH(QByteArray, query);
        ETSearchParameters parameters;
        parameters.searchTerm = term;
        parameters.kinds = kinds;
        // request takes only the list to fill, so the term and the kinds must be set as the last
        // search beforehand.
        ETGeonamesAPI::instance()->setLastSearch(parameters);
        QList<ETGeonamesRequestItem*> items;
        QVERIFY(ETGeonamesAPI::instance()->request(items));
        // Deletes the objects but leaves their pointers in the list, so the size can still be
        // compared below. Freeing first means that a failed check leaks nothing.
        qDeleteAll(items);
        QCOMPARE(items.size(), 50);
        const QList<ZelkHttpServer::Request> requests = m_server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("POST"));
        QCOMPARE(requests.first().path, QByteArray("/wikipediaSearch"));
        // The raw target shows both the encoding and the order of the items. The decoded q is
        // compared with the term separately at the end.
        QCOMPARE(requests.first().target, QByteArray("/wikipediaSearch?") + query);
        QCOMPARE(requests.first().queryItems.value(0).first, QByteArray("maxRows"));
        QCOMPARE(requests.first().queryItems.value(1), qMakePair(QByteArray("lang"), QByteArray("de")));
        if (kinds & 1)
            QCOMPARE(requests.first().queryItem("q"), term.toUtf8());
    }

    void fiftyEntriesMakeFiftyCards()
    {
        searchFor(QStringLiteral("Ort"));
        ETGeonamesAPI* service = ETGeonamesAPI::instance();
        const QList<ETGeonamesItem*> cards = geonamesTestCards(service);
        QCOMPARE(cards.size(), 50);
        QCOMPARE(ETOnlineService::pagingText(service->paging()), QStringLiteral("Bilder 1-50 von 50"));
        // Texts of the reply are shown as they are, never as markup.
        QCOMPARE(cards.at(0)->titleLabel()->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(cards.at(0)->titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(cards.at(0)->summaryLabel()->textFormat(), Qt::PlainText);
        // An empty address and a script address give no link.
        for (int i : {1, 2}) {
            // The second and third entries lose the authors link together with the article link,
            // since the former is made from the same address.
            QCOMPARE(cards.at(i)->articleLabel()->text(), QStringLiteral("Kein Link vorhanden"));
            QCOMPARE(cards.at(i)->authorsLabel()->text(),
                     QStringLiteral("Keine Informationen über die Autoren vorhanden."));
        }
        // A quotation mark in the address cannot end the link's attribute.
        QVERIFY2(!cards.at(3)->articleLabel()->text().contains(QLatin1String("\"><b>")),
                 qPrintable(cards.at(3)->articleLabel()->text()));
        // Index 4 is the fifth entry, hence Ort_5. Its authors link is the article address with
        // ?action=history appended.
        QCOMPARE(cards.at(4)->articleLabel()->text(),
                 QStringLiteral("<html><a href=\"https://de.wikipedia.org/wiki/Ort_5\">Zum Artikel</a></html>"));
        QCOMPARE(cards.at(4)->authorsLabel()->text(),
                 QStringLiteral("<html><a href=\"https://de.wikipedia.org/wiki/Ort_5?action=history\">Autoren</a></html>"));
        QCOMPARE(cards.at(4)->latitudeLabel()->text(), QStringLiteral("Breitengrad 50.05"));
        QCOMPARE(cards.at(4)->populationLabel()->text(), QStringLiteral(" Population 5000"));
        // The next search starts from an empty page.
        service->clearResults();
        QVERIFY(geonamesTestCards(service).isEmpty());
        QCOMPARE(ETOnlineService::pagingText(service->paging()), QStringLiteral("Suchergebnisse"));
    }

    void navigationMakesNoJob_data()
    {
        QTest::addColumn<int>("navigate");
        QTest::newRow("first") << int(ETOnlineService::NavigateFirst);
        QTest::newRow("previous") << int(ETOnlineService::NavigatePrevious);
        QTest::newRow("next") << int(ETOnlineService::NavigateNext);
        QTest::newRow("last") << int(ETOnlineService::NavigateLast);
    }
    void navigationMakesNoJob()
    {
        QFETCH(int, navigate);
        // createSearchJob answers null for all four directions, while NavigateNone in searchFor
        // gives a job, so a caller has to test the pointer. The cast gives both sides of the
        // comparison one type.
        QCOMPARE(ETGeonamesAPI::instance()->createSearchJob(ETOnlineService::Navigate(navigate), ETSearchParameters()),
                 static_cast<ETBackgroundJob*>(nullptr));
    }

    void replyWithoutGeonamesGivesNoCards()
    {
        ZelkLabServices::setGeonames(m_server,
                                     ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("online/geonames/error.xml"))));
        searchFor(QStringLiteral("Ort"));
        // Put back before the checks, because a failing check leaves the function at once and the
        // following tests would then get the error reply.
        ZelkLabServices::setGeonames(
            m_server, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("online/geonames/wikipedia_50.xml"))));
        QVERIFY(geonamesTestCards(ETGeonamesAPI::instance()).isEmpty());
        QCOMPARE(ETOnlineService::pagingText(ETGeonamesAPI::instance()->paging()), QStringLiteral("Suchergebnisse"));
    }

    void availability()
    {
        // Any XML reply counts, an error reply too.
        ZelkLabServices::setGeonames(m_server,
                                     ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("online/geonames/error.xml"))));
        QVERIFY(ETGeonamesAPI::instance()->isAvailable());
        ZelkLabServices::setGeonames(
            m_server, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("online/geonames/wikipedia_50.xml"))));
        // The probe asks for the bare path without any query, unlike a search.
        QCOMPARE(m_server.requests().last().target, QByteArray("/wikipediaSearch"));
        // configure still succeeds, as it compares the port number only and does not connect.
        QVERIFY(configure(geonamesTestClosedPort()));
        // Has to be announced before the call that prints it. QtTest also fails the test if the
        // announced warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ETOnlineService::postRequest")));
        QVERIFY(!ETGeonamesAPI::instance()->isAvailable());
    }

    void plainHttpOnlyToTheLocalHost()
    {
        // Written by hand, because configure can only write a loopback address. Here the scheme is
        // http and the host is another one, so the root comes back empty and request returns
        // false.
        const QByteArray text = "<config><geonames webservice=\"http://ws.geonames.invalid\"/></config>";
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), text));
        ETApplicationConfig::instance()->load();
        QVERIFY(ETGeonamesAPI::webServiceRoot().isEmpty());
        QList<ETGeonamesRequestItem*> items;
        QVERIFY(!ETGeonamesAPI::instance()->request(items));
    }
};

ZELK_TEST_MAIN(TestGeonamesAPI)
#include "tst_geonamesapi.moc"
