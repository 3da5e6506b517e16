// The sign-on options: every attribute read from the element by its own
// rule, and which element is in force in the normal and the generic edition.
#include "CartTestSupport.h"

#include "ETCustomerConfig.h"
#include "ETKeyAccountManager.h"
#include "ETOrderingDetails.h"
#include "ETSignOnOptions.h"

#include <QDomDocument>

namespace {

// The options of one "sign_on_options" element with these attributes; an
// empty text stands for no element at all.
ETSignOnOptions signOnOptionsOf(QDomDocument& doc, const QString& attributes)
{
    // Null and empty differ here: QString() gives default options without an element, while ""
    // goes on to build an element that has no attributes and still counts as valid.
    if (attributes.isNull())
        return ETSignOnOptions();
    // The text is pasted into the tag as it is, so each row must supply well-formed attributes;
    // the rows quote their values with single quotes.
    doc.setContent(QStringLiteral("<sign_on_options %1/>").arg(attributes));
    return ETSignOnOptions(doc.documentElement());
}

// "customer.xml" with this text, read afresh; false when it could not be written.
bool signOnOptionsUseCustomerConfig(const QString& resources, const QByteArray& xml)
{
    // The configuration is loaded only after the file is in place, since load() is what makes the
    // shared object take up the new text.
    if (!ZelkTest::writeFile(resources + QStringLiteral("/customer.xml"), xml))
        return false;
    ETCustomerConfig::instance()->load();
    return true;
}

} // namespace

class TestSignOnOptions : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    void initTestCase()
    {
        // The folder is kept for current(), which rewrites customer.xml and keyaccount.xml inside
        // it.
        m_resources = CartTest::setUpKeyAccountResources();
        QVERIFY(!m_resources.isEmpty());
    }

    void attributes_data()
    {
        // The strategies are compared as plain numbers, with 0 for a missing or unknown value. The
        // target and tick columns hold what the getters must answer for the same element.
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("connect");
        QTest::addColumn<int>("useradd");
        QTest::addColumn<int>("password");
        QTest::addColumn<QString>("useraddTarget");
        QTest::addColumn<QString>("passwordTarget");
        QTest::addColumn<bool>("showAGBCheckbox");

        // This null text and the empty one in the next row expect the same values, but
        // attributes() expects isValid() to be false only here.
        QTest::newRow("no element") << QString() << 0 << 0 << 0 << QString() << QString() << true;
        QTest::newRow("empty element") << QStringLiteral("") << 0 << 0 << 0 << QString() << QString() << true;
        QTest::newRow("tirel") << QStringLiteral("connect_strategy='tirel'") << 2 << 0 << 0 << QString() << QString()
                               << true;
        // The connect strategy ignores case, unlike the useradd strategy in the "Send_Email" row,
        // which falls back to 0.
        QTest::newRow("TIREL") << QStringLiteral("connect_strategy='TIREL'") << 2 << 0 << 0 << QString() << QString()
                               << true;
        QTest::newRow("quandis-vso") << QStringLiteral("connect_strategy='quandis-vso'") << 1 << 0 << 0 << QString()
                                     << QString() << true;
        // The partner logins combine as bits: quandis-vso is 1 and tirel is 2, so the list with
        // both gives 3, with a space after the comma allowed.
        QTest::newRow("both partner logins") << QStringLiteral("connect_strategy='tirel, quandis-vso'") << 3 << 0 << 0
                                             << QString() << QString() << true;
        QTest::newRow("empty connect") << QStringLiteral("connect_strategy=''") << 0 << 0 << 0 << QString()
                                       << QString() << true;
        QTest::newRow("unknown connect") << QStringLiteral("connect_strategy='foo'") << 0 << 0 << 0 << QString()
                                         << QString() << true;
        QTest::newRow("send_email") << QStringLiteral("useradd_strategy='send_email' useradd_target='a@b.de'") << 0
                                    << 1 << 0 << QStringLiteral("a@b.de") << QString() << true;
        QTest::newRow("Send_Email") << QStringLiteral("useradd_strategy='Send_Email'") << 0 << 0 << 0 << QString()
                                    << QString() << true;
        // An explicit "none" is 5 and must not be confused with 0, the answer when the attribute
        // is absent.
        QTest::newRow("none") << QStringLiteral("useradd_strategy='none' password_strategy='none'") << 0 << 5 << 5
                              << QString() << QString() << true;
        QTest::newRow("goto_url") << QStringLiteral("password_strategy='goto_url' password_target='https://x.de/pw'")
                                  << 0 << 0 << 2 << QString() << QStringLiteral("https://x.de/pw") << true;
        QTest::newRow("just_press_button, contact_email")
            << QStringLiteral("useradd_strategy='contact_email' password_strategy='just_press_button'") << 0 << 4 << 3
            << QString() << QString() << true;
        QTest::newRow("terms tick no") << QStringLiteral("showAGBCheckbox='no'") << 0 << 0 << 0 << QString()
                                       << QString() << false;
        // Of the values tried, just "no" switches the tick off; an unknown word leaves it at its
        // default of true.
        QTest::newRow("terms tick maybe") << QStringLiteral("showAGBCheckbox='maybe'") << 0 << 0 << 0 << QString()
                                          << QString() << true;
    }

    void attributes()
    {
        QFETCH(QString, attributes);
        QDomDocument doc;
        const ETSignOnOptions options = signOnOptionsOf(doc, attributes);
        // The validity follows from the row itself, so it needs no column: a null text means no
        // element, and any other text means a valid one.
        QCOMPARE(options.isValid(), !attributes.isNull());
        QTEST(options.connectStrategy(), "connect");
        QTEST(options.useraddStrategy(), "useradd");
        QTEST(options.passwordStrategy(), "password");
        QTEST(options.useraddTarget(), "useraddTarget");
        QTEST(options.passwordTarget(), "passwordTarget");
        QTEST(options.showAGBCheckbox(), "showAGBCheckbox");
    }

    // The copy keeps reading the same element.
    void copies()
    {
        QDomDocument doc;
        const ETSignOnOptions options = signOnOptionsOf(doc, QStringLiteral("password_strategy='send_email'"));
        ETSignOnOptions copy;
        // A default-constructed object has no element, so what the copy answers further down can
        // only come from the assignment.
        QVERIFY(!copy.isValid());
        copy = options;
        QCOMPARE(copy.passwordStrategy(), 1);
        // QDomNode compares by identity, so this holds only if both objects refer to the same node
        // and not to two equal ones.
        QCOMPARE(copy.node(), options.node());
    }

    // Normal edition: the customer configuration's options, also when the
    // ordering details carry their own; generic edition: the ordering
    // details' when valid, else again the customer configuration's.
    void current()
    {
        // The two sources get different strategies, send_email (1) here and goto_url (2) in the
        // ordering details, so the number that current() answers tells which source is in force.
        QVERIFY(signOnOptionsUseCustomerConfig(
            m_resources, "<customer_config><sign_on_options password_strategy='send_email'/></customer_config>"));
        QDomDocument doc;
        const ETSignOnOptions details = signOnOptionsOf(doc, QStringLiteral("password_strategy='goto_url'"));
        ETOrderingDetails::instance()->setSignOnOptions(details);
        const QString keyAccounts = m_resources + QStringLiteral("/keyaccount.xml");
        QVERIFY(ZelkTest::writeFile(keyAccounts, "<keyaccounts><masterkeyaccount>7002</masterkeyaccount>"
                                                 "<keyaccount type='fun'>7002</keyaccount></keyaccounts>"));
        // The key accounts are reloaded after each rewrite of their file, as the edition is
        // decided by what it contains: without a mode element it is normal, with generic='yes' it
        // is generic.
        ETKeyAccountManager::instance()->load();
        QVERIFY(!ETKeyAccountManager::instance()->isGeneric());
        QCOMPARE(ETSignOnOptions::current().passwordStrategy(), 1);

        QVERIFY(ZelkTest::writeFile(keyAccounts, "<keyaccounts><mode generic='yes'/><masterkeyaccount>7002"
                                                 "</masterkeyaccount><keyaccount type='fun'>7002</keyaccount>"
                                                 "</keyaccounts>"));
        ETKeyAccountManager::instance()->load();
        QVERIFY(ETKeyAccountManager::instance()->isGeneric());
        QCOMPARE(ETSignOnOptions::current().passwordStrategy(), 2);

        // Invalid details make the generic edition fall back to the customer configuration, hence
        // 1 again. This also takes the element of the local document out of the shared object
        // before the document goes out of scope.
        ETOrderingDetails::instance()->setSignOnOptions(ETSignOnOptions());
        QCOMPARE(ETSignOnOptions::current().passwordStrategy(), 1);

        // A reloaded customer configuration is read afresh.
        QVERIFY(signOnOptionsUseCustomerConfig(m_resources, "<customer_config/>"));
        // With the details already cleared, an empty customer configuration leaves no source, so
        // current() answers invalid options whose strategy is 0.
        QVERIFY(!ETSignOnOptions::current().isValid());
        QCOMPARE(ETSignOnOptions::current().passwordStrategy(), 0);
    }
};

ZELK_TEST_MAIN(TestSignOnOptions)
#include "tst_signonoptions.moc"
