// The lab request documents: what each holds, in which order, and the
// customer fields of registration and change.
#include "ETCustomer.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETOrderXMLBuilder.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QFile>

namespace {

QDomElement orderXmlRoot(const QString& text)
{
    QDomDocument doc;
    if (!doc.setContent(text))
        return QDomElement();
    return doc.documentElement();
}

// "name" per child element, "name=text" for those with text when withText.
QStringList orderXmlChildren(const QDomElement& parent, bool withText = false)
{
    QStringList names;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << (withText ? child.tagName() + QLatin1Char('=') + child.text() : child.tagName());
    return names;
}

QStringList orderXmlAllAccountKeys()
{
    return {QStringLiteral("email"), QStringLiteral("password"), QStringLiteral("securityQ"), QStringLiteral("securityA"),
            QStringLiteral("salutation"), QStringLiteral("title"), QStringLiteral("firstname"),
            QStringLiteral("lastname"), QStringLiteral("street"), QStringLiteral("zip"), QStringLiteral("city"),
            QStringLiteral("city_part"), QStringLiteral("country"), QStringLiteral("phone"),
            QStringLiteral("cellularphone"), QStringLiteral("company_name"), QStringLiteral("state_province"),
            QStringLiteral("accept_news_letter"), QStringLiteral("contact_email"), QStringLiteral("loyalty_id"),
            QStringLiteral("loyalty_type"), QStringLiteral("locr_enable")};
}

} // namespace

class TestOrderXMLBuilder : public QObject
{
    Q_OBJECT

    QString m_resources;
    QDomDocument m_signOn;

    void setAffiliate(const QString& id)
    {
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/services.xml"),
                                    "<services><service name=\"d\">" + id.toUtf8() + "</service></services>"));
    }

    void setSignOn(const QString& connect, const QString& userAdd)
    {
        m_signOn.setContent(QStringLiteral("<sign_on_options connect_strategy=\"%1\" useradd_strategy=\"%2\"/>")
                                .arg(connect, userAdd));
        ETOrderingDetails::instance()->setSignOnOptions(ETSignOnOptions(m_signOn.documentElement()));
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        for (const char* name : {"keyaccount.xml", "orderingdetails7001.xml"})
            QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("network/documents/") + QLatin1String(name)),
                                m_resources + QLatin1Char('/') + QLatin1String(name)));
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 7001);
        ETOrderingDetails::instance()->load();
        ETCustomer::installAccess();
    }

    void init()
    {
        for (const QString& key : orderXmlAllAccountKeys())
            ETCustomer::instance()->setValue(key, QString());
        setSignOn(QString(), QString());
    }

    void sessionRequest_data()
    {
        QTest::addColumn<int>("keyAccount");
        QTest::addColumn<QString>("affiliate");
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<bool>("affiliateWritten");
        QTest::newRow("key account 0 is the master") << 0 << QString(64, QLatin1Char('a')) << "7001" << true;
        QTest::newRow("own key account") << 7002 << QString() << "7002" << false;
        QTest::newRow("affiliate of 63") << 7002 << QString(63, QLatin1Char('b')) << "7002" << false;
        QTest::newRow("affiliate of 65") << 7002 << QString(65, QLatin1Char('c')) << "7002" << false;
    }
    void sessionRequest()
    {
        QFETCH(int, keyAccount);
        QFETCH(QString, affiliate);
        QFETCH(QString, keyText);
        QFETCH(bool, affiliateWritten);
        setAffiliate(affiliate);
        const QDomElement root = orderXmlRoot(ETOrderXMLBuilder().buildSessionRequest(QStringLiteral("2.1"), keyAccount));
        QCOMPARE(root.tagName(), QStringLiteral("session_request"));
        QCOMPARE(orderXmlChildren(root), (QStringList{"keyacc_id", "client_name", "client_version", "client_id",
                                                      "server_protocol", "statistics"}));
        QCOMPARE(root.firstChildElement(QStringLiteral("keyacc_id")).text(), keyText);
        QStringList statistics{"software_source", "distribution_channel", "install_date", "last_update"};
        if (affiliateWritten)
            statistics << QStringLiteral("affiliate_id");
        const QDomElement stats = root.firstChildElement(QStringLiteral("statistics"));
        QCOMPARE(orderXmlChildren(stats), statistics);
        if (affiliateWritten)
            QCOMPARE(stats.lastChildElement().text(), affiliate);
    }

    void sessionRequestWithTicket()
    {
        setAffiliate(QString());
        const QDomElement root =
            orderXmlRoot(ETOrderXMLBuilder().buildSessionRequest(QStringLiteral("2.1"), 7001, QStringLiteral("T-1")));
        QCOMPARE(orderXmlChildren(root, true).mid(4, 2), (QStringList{"server_protocol=2.1", "ticket_id=T-1"}));
        QCOMPARE(orderXmlChildren(root).at(6), QStringLiteral("statistics"));
    }

    void placeholderAndSessionIds()
    {
        ETOrderXMLBuilder builder;
        // Filled in by the sending action: exactly this text, indented.
        QVERIFY(builder.buildOrderingDetailsRequest().contains(QStringLiteral("\n <ocsid></ocsid>\n")));
        QVERIFY(builder.buildEndSessionRequest(QStringLiteral("normal")).contains(QStringLiteral(" <ocsid></ocsid>")));
        QVERIFY(builder.buildUploadCtrlRequest(QStringLiteral("start")).contains(QStringLiteral(" <ocsid></ocsid>")));

        // The conversation fills its session id in, written as the builder
        // writes its texts (a quote stays as it is).
        ETLabSession session;
        session.setSessionID(7002, QStringLiteral("S-7002<\"'&"));
        const QDomElement end =
            orderXmlRoot(session.withSessionId(builder.buildEndSessionRequest(QStringLiteral("abort")), 7002));
        QCOMPARE(end.attribute(QStringLiteral("mode")), QStringLiteral("abort"));
        QCOMPARE(orderXmlChildren(end, true), QStringList{"ocsid=S-7002<\"'&"});
        QVERIFY(session.withSessionId(builder.buildEndSessionRequest(QStringLiteral("abort")), 7002)
                    .contains(QStringLiteral("<ocsid>S-7002&lt;\"'&amp;</ocsid>")));
        session.clearSession(7002);
        QCOMPARE(orderXmlChildren(orderXmlRoot(session.withSessionId(builder.buildUploadCtrlRequest(QStringLiteral("start")), 7002)), true),
                 QStringList{"ocsid="});
    }

    void priceList()
    {
        ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
        const QStringList variants{"ocsid=", "input_source=0", "input_source=1", "transfer_model=1",
                                   "transfer_model=2", "discount_type=B", "discount_type=L", "discount_type=F",
                                   "discount_type=Z"};
        accounts->setPriceListTimestamp(7002, QDateTime());
        QDomElement root = orderXmlRoot(ETOrderXMLBuilder().buildPriceListRequest(7002));
        QVERIFY(!root.hasAttribute(QStringLiteral("timestamp")));
        QCOMPARE(orderXmlChildren(root, true), variants);
        accounts->setPriceListTimestamp(7002, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678)));
        root = orderXmlRoot(ETOrderXMLBuilder().buildPriceListRequest(7002));
        QCOMPARE(root.attribute(QStringLiteral("timestamp")), QStringLiteral("2026-01-02T03:04:05"));
        QCOMPARE(orderXmlChildren(root, true), variants);
    }

    void newsletterAndVersion()
    {
        ETOrderXMLBuilder builder;
        const QDomElement news = orderXmlRoot(builder.buildGenericNewsletterRequest(0, 0, QStringLiteral("a<b@c.de")));
        QCOMPARE(orderXmlChildren(news), (QStringList{"keyacc_id", "client_id", "subscription"}));
        QCOMPARE(news.firstChildElement(QStringLiteral("keyacc_id")).text(), QStringLiteral("0"));
        const QDomElement subscription = news.firstChildElement(QStringLiteral("subscription"));
        QCOMPARE(subscription.attribute(QStringLiteral("email")), QStringLiteral("a<b@c.de"));
        QCOMPARE(subscription.attribute(QStringLiteral("subscribe")), QStringLiteral("0"));
        QCOMPARE(subscription.attribute(QStringLiteral("referrer")), QStringLiteral("kvb multikunden"));

        const QDomElement version = orderXmlRoot(builder.buildVersionRequest());
        QCOMPARE(orderXmlChildren(version, true).mid(1), (QStringList{"keyacc_id=7001", "os=linux"}));
        QVERIFY(version.firstChildElement(QStringLiteral("client")).hasAttribute(QStringLiteral("version")));
    }

    void customerDocument_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("userAdd");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("children");
        const QStringList all{"email=e", "password=p", "securityQ=q", "securityA=a", "salutation=s", "title=t",
                              "firstname=f", "lastname=l", "street=st", "zip=z", "city=c", "city_part=cp",
                              "country=Österreich", "phone=ph", "cellularphone=m", "company_name=co",
                              "state_province=sp", "accept_news_letter=1", "contact_email=ce", "loyalty_id=L1",
                              "loyalty_type=T1", "locr_enable=1"};
        QTest::newRow("full registration")
            << "useradd_request" << "quandis-vso" << "contact_email" << all
            << QStringList{"ocsid=", "email=e", "pwd=p", "sec_question=q", "sec_answer=a", "salutation=s", "title=t",
                           "firstname=f", "lastname=l", "street=st", "zip=z", "city=c", "city_part=cp",
                           "country=Österreich", "iso_country=AT", "phone=ph", "cellularphone=m", "company_name=co",
                           "state_province=sp", "customer_card=", "fax=", "imei=", "favorite_loc_id=",
                           "accept_news_letter=1", "contact_email=ce", "loyalty_partner_data=", "locr_enable=1"};
        QTest::newRow("change: no email, no empty four, retail login without pwd")
            << "userchange_request" << "TIREL" << "send_email" << all
            << QStringList{"ocsid=", "sec_question=q", "sec_answer=a", "salutation=s", "title=t", "firstname=f",
                           "lastname=l", "street=st", "zip=z", "city=c", "city_part=cp", "country=Österreich",
                           "iso_country=AT", "phone=ph", "cellularphone=m", "company_name=co", "state_province=sp",
                           "accept_news_letter=1", "loyalty_partner_data=", "locr_enable=1"};
        QTest::newRow("empty values, unknown country, locr 0")
            << "userchange_request" << "" << "contact_email" << QStringList{"country=Atlantis", "locr_enable=0"}
            << QStringList{"ocsid=", "pwd=", "sec_question=", "sec_answer=", "salutation=", "title=", "firstname=",
                           "lastname=", "street=", "zip=", "city=", "city_part=", "country=Atlantis", "iso_country=",
                           "phone=", "cellularphone=", "company_name=", "state_province=", "accept_news_letter=",
                           "contact_email=", "locr_enable=0"};
    }
    void customerDocument()
    {
        QFETCH(QString, root);
        QFETCH(QString, connect);
        QFETCH(QString, userAdd);
        QFETCH(QStringList, values);
        QFETCH(QStringList, children);
        setSignOn(connect, userAdd);
        for (const QString& pair : values)
            ETCustomer::instance()->setValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        ETOrderXMLBuilder builder;
        const QString text = root == QLatin1String("useradd_request") ? builder.buildUserAddRequest()
                                                                      : builder.buildUserChangeRequest();
        const QDomElement document = orderXmlRoot(text);
        QCOMPARE(document.tagName(), root);
        QCOMPARE(orderXmlChildren(document, true), children);
        const QDomElement loyalty = document.firstChildElement(QStringLiteral("loyalty_partner_data"));
        if (!loyalty.isNull()) {
            QCOMPARE(loyalty.attribute(QStringLiteral("loyalty_id")), QStringLiteral("L1"));
            QCOMPARE(loyalty.attribute(QStringLiteral("type")), QStringLiteral("T1"));
        }
    }

    void loyaltyTypeWithoutId()
    {
        ETCustomer::instance()->setValue(QStringLiteral("loyalty_type"), QStringLiteral("T2"));
        const QDomElement loyalty = orderXmlRoot(ETOrderXMLBuilder().buildUserChangeRequest())
                                        .firstChildElement(QStringLiteral("loyalty_partner_data"));
        QVERIFY(!loyalty.isNull());
        QCOMPARE(loyalty.attributes().count(), 1);
        QCOMPARE(loyalty.attribute(QStringLiteral("type")), QStringLiteral("T2"));
    }

    void loginDataChange_data()
    {
        QTest::addColumn<bool>("email");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("security");
        QTest::addColumn<bool>("contact");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("no flag") << false << false << false << false << QStringList{"ocsid="};
        QTest::newRow("every flag") << true << true << true << true
                                    << QStringList{"ocsid=", "email=e", "contact_email=c", "pwd=p",
                                                   "sec_question=q", "sec_answer=a"};
        QTest::newRow("security only") << false << false << true << false
                                       << QStringList{"ocsid=", "sec_question=q", "sec_answer=a"};
    }
    void loginDataChange()
    {
        QFETCH(bool, email);
        QFETCH(bool, password);
        QFETCH(bool, security);
        QFETCH(bool, contact);
        QFETCH(QStringList, children);
        const QString text = ETOrderXMLBuilder().buildLoginDataChangeRequest(
            email, password, security, contact, QStringLiteral("e"), QStringLiteral("p"), QStringLiteral("q"),
            QStringLiteral("a"), QStringLiteral("c"));
        QCOMPARE(orderXmlChildren(orderXmlRoot(text), true), children);
    }
};

ZELK_TEST_MAIN(TestOrderXMLBuilder)
#include "tst_orderxmlbuilder.moc"
