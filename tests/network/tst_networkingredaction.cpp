#include "ZelkTest.h"

#include "ETNetworkingRedaction.h"

// Secrets in logged bodies, addresses and form fields.
class TestNetworkingRedaction : public QObject
{
    Q_OBJECT

private slots:
    void redact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("element") << "<login><user>anna</user><pwd>Geheim1</pwd></login>"
                                 << "<login><user>anna</user><pwd>set</pwd></login>";
        QTest::newRow("empty element") << "<pwd></pwd><ocsid/>" << "<pwd>not set</pwd><ocsid>not set</ocsid>";
        QTest::newRow("element with attribute") << "<ocsid type=\"a\">4f1c</ocsid>" << "<ocsid type=\"a\">set</ocsid>";
        QTest::newRow("card and bank fields")
            << "<cc_number>4111111111111111</cc_number><debit_account>12345</debit_account><cc_owner></cc_owner>"
            << "<cc_number>set</cc_number><debit_account>set</debit_account><cc_owner>not set</cc_owner>";
        QTest::newRow("attribute") << "<session TID=\"77\" remote_session_id='x9'/>"
                                   << "<session TID=\"set\" remote_session_id='set'/>";
        QTest::newRow("query") << "https://lab/x?user=anna&pwd=Geheim1&ticket_id=&sub_session_id=5"
                               << "https://lab/x?user=anna&pwd=set&ticket_id=not set&sub_session_id=set";
        QTest::newRow("address password") << "http://anna:Geheim1@127.0.0.1:8080/x" << "http://anna:set@127.0.0.1:8080/x";
        QTest::newRow("other names stay") << "<cpwd>a</cpwd><answer>b</answer>stid=3" << "<cpwd>a</cpwd><answer>b</answer>stid=3";
        QTest::newRow("online service tokens")
            << "https://svc/rest?method=x&auth_token=72157-ab&api_sig=9f0e&api_signature=c1d2&api_key=k&per_page=6"
            << "https://svc/rest?method=x&auth_token=set&api_sig=set&api_signature=set&api_key=set&per_page=6";
        QTest::newRow("photo service special key")
            << "<special_api_key><key>K4711</key></special_api_key>"
            << "<special_api_key><key>set</key></special_api_key>";
        QTest::newRow("security answer") << "<sec_answer>Bello</sec_answer>" << "<sec_answer>set</sec_answer>";
    }

    void redact()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(ETNetworkingRedaction::redact(text), logged);
    }

    // A body beyond the log's limit is cut after its last whole tag, with a
    // note; a secret beyond or across the cut never shows in part.
    void forLog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("logged");
        QTest::newRow("within the limit") << "<a><b x=\"1\"/></a>" << 40 << "<a><b x=\"1\"/></a>";
        QTest::newRow("cut inside an attribute")
            << "<order><part filename=\"/tmp/bild.jpg\" filesize=\"12\"/></order>" << 30
            << "<order> [gekürzt: 7 von 61 Zeichen im Protokoll]";
        QTest::newRow("cut inside a secret")
            << "<x><pwd>Geheim12345</pwd><y/></x>" << 12 << "<x><pwd> [gekürzt: 8 von 25 Zeichen im Protokoll]";
        QTest::newRow("cut after the secret")
            << "<x><ocsid>4f1c99</ocsid><part name=\"a\"/></x>" << 30
            << "<x><ocsid>set</ocsid> [gekürzt: 21 von 41 Zeichen im Protokoll]";
        QTest::newRow("no tag") << "abcdefghij" << 4 << "abcd [gekürzt: 4 von 10 Zeichen im Protokoll]";
    }
    void forLog()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, logged);
        QCOMPARE(ETNetworkingRedaction::forLog(text, limit), logged);
    }

    void credentials()
    {
        QCOMPARE(ETNetworkingRedaction::credentials(QStringLiteral("anna:Geheim1")), QStringLiteral("anna:set"));
        QCOMPARE(ETNetworkingRedaction::credentials(QStringLiteral("anna:")), QStringLiteral("anna:not set"));
        QCOMPARE(ETNetworkingRedaction::credentials(QStringLiteral("anna")), QStringLiteral("anna:not set"));
    }
};

ZELK_TEST_MAIN(TestNetworkingRedaction)
#include "tst_networkingredaction.moc"
