// The customer record: keys in any case, what the settings store keeps of
// it (and what it never keeps: card, bank, password, coupon code, security
// question), the password an earlier version stored in clear, the lab's
// userinfo and addressinfo replies, the shipping attributes of the order
// declaration, the address text and the salutations.
#include "WizardTestSupport.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETCustomerAccess.h"
#include "ETCustomerConfig.h"
#include "ETCustomerDescription.h"
#include "ETPlatformIndependent.h"
#include "ETSecretStore.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QGridLayout>
#include <QLineEdit>
#include <QTranslator>

namespace {

// The card and account must equal the values in userinfo.xml, because
// userInfoFillsTheNonShippingFields() compares the record against them after reading that reply.
// secretsStayOutOfTheOutput() searches the messages for all three texts, so each must be
// distinctive enough not to turn up in a message by chance.
const QString customerSecretCard = QStringLiteral("4111111111111111");
const QString customerSecretAccount = QStringLiteral("9876543210");
const QString customerSecretPassword = QStringLiteral("Geheim-4711");

// Removes "Dr." from the salutations the way a translator does.
class CustomerUnusedDoctorTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded reports itself as empty, and
    // QCoreApplication::installTranslator() then returns false. Answering false here lets the
    // QVERIFY around the installation in salutations() pass.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Context and source text must both match exactly, dot included. A "Dr" without the dot,
        // as in the British list, is therefore not touched.
        if (qstrcmp(context, "ETCustomer") == 0 && qstrcmp(sourceText, "Dr.") == 0)
            return QStringLiteral("UNUSED");
        // A null string tells Qt that this translator has no answer, so the source text is used in
        // the end. An empty but non-null string would count as a translation and blank every other
        // text.
        return QString();
    }
};

// The content element of a reply fixture.
QDomElement customerReplyContent(QDomDocument& document, const QString& fixture)
{
    // The caller supplies the document, so the parsed tree stays in its hands while it works with
    // the returned element. A test that reads two replies passes two documents.
    document.setContent(ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("wizard/customer/") + fixture)));
    return document.documentElement().firstChildElement(QStringLiteral("content"));
}

QString customerStored(const QString& key)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    const QString text = config->contains(key) ? config->stringValue(key, QString()) : QStringLiteral("<none>");
    config->closeSettings();
    return text;
}

// Puts a value into the settings past the record, which is how the tests produce entries that
// ETCustomer::save() does not write itself, such as a clear password or a card number. The
// settings are closed again before the record's own load() or save() runs.
void customerStore(const QString& key, const QString& value)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    config->setValue(key, value);
    config->closeSettings();
}

} // namespace

// Qt Test runs the private slots in their order here. Most tests build their own ETCustomer, but
// the settings, the customer configuration, the defaults, the secret store and
// ETCustomer::instance() are shared by the whole process. init() puts the first four into a known
// state; a test that changes the shared record has to consider the tests after it.
class TestCustomer : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Swaps the customer.xml in the resource directory for a fixture and makes the shared
    // configuration read it. The choice lasts until the next call, and init() returns to
    // customer-must.xml before the next test or data row.
    bool useCustomerConfig(const QString& fixture)
    {
        // QFile::copy() does not overwrite an existing target, so the old file has to go first;
        // otherwise every call after the first would return false. When there is no old file, the
        // failed removal does no harm.
        QFile::remove(m_resources + QStringLiteral("/customer.xml"));
        if (!QFile::copy(ZelkTest::fixture(QStringLiteral("wizard/customer/") + fixture),
                         m_resources + QStringLiteral("/customer.xml")))
            return false;
        // The configuration is a single shared instance, so a copied file takes effect through
        // this reload. Callers therefore switch the fixture before they build the record that is
        // to use it.
        ETCustomerConfig::instance()->load();
        return true;
    }

    // Relies on m_resources, so it can be used only after initTestCase() has set it. An empty
    // array stands for defaults without extra elements.
    bool useDefaults(const QByteArray& elements) { return WizardTest::useDefaults(m_resources, elements); }

private slots:
    // Runs once before all tests and yields the directory into which the later calls copy their
    // files. If a check fails here, Qt Test runs none of the tests.
    void initTestCase()
    {
        m_resources = WizardTest::setUpFormResources();
        QVERIFY(!m_resources.isEmpty());
        // The count shows that the country list of the form resources was loaded. Later tests
        // depend on it when they turn "Schweiz" into "CH" and "Deutschland" into "DE".
        QCOMPARE(ETCountryRegistry::instance()->countryNames().size(), 4);
    }

    // Qt Test calls this before each test function and also before each data row, so a row never
    // sees the settings or the fixture that an earlier row left behind.
    void init()
    {
        QVERIFY(useCustomerConfig(QStringLiteral("customer-must.xml")));
        QVERIFY(useDefaults(QByteArray()));
        ETConfigGeneral* config = ETConfigGeneral::instance();
        config->openSettings();
        config->settings()->remove(QStringLiteral("customer_data"));
        config->closeSettings();
        // load() moves a clear password into the secret store, so the backend has to be chosen
        // before any test loads a record.
        ETSecretStore::instance()->useMemoryBackend();
    }

    void keysAreCaseInsensitive_data()
    {
        QTest::addColumn<QString>("setKey");
        QTest::addColumn<QString>("readKey");
        // Each row sets the value under one spelling and reads it under another. The capitals are
        // on the setting side in the first and third rows and on the reading side in the second,
        // so folding the case in only one of setValue() and value() would not pass.
        QTest::newRow("capitals set") << "CITY_PART" << "city_part";
        QTest::newRow("capitals read") << "securityq" << "SecurityQ";
        QTest::newRow("table letters") << "passwordCheck" << "passwordcheck";
    }
    void keysAreCaseInsensitive()
    {
        QFETCH(QString, setKey);
        QFETCH(QString, readKey);
        ETCustomer customer;
        customer.setValue(setKey, QStringLiteral("Wert"));
        QCOMPARE(customer.value(readKey), QStringLiteral("Wert"));
    }

    void newRecordHoldsEveryKeyEmpty_data()
    {
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<QString>("newsLetter");
        // Without a default the consent is "0" and not an empty text, which is why this key is the
        // exception in the loop below.
        QTest::newRow("no default") << QByteArray() << "0";
        QTest::newRow("default on") << QByteArray("<acceptNewsLetter on=\"yes\"/>") << "1";
    }
    void newRecordHoldsEveryKeyEmpty()
    {
        QFETCH(QByteArray, defaults);
        QFETCH(QString, newsLetter);
        // The defaults have to be in place before the record is built, because a new record
        // already answers with the consent they give, without any load().
        QVERIFY(useDefaults(defaults));
        ETCustomer customer;
        // allKeys() leaves out the form-only keys passwordCheck and fax, so the loop covers the
        // keys of the groups 1 to 5.
        for (const QString& key : ETCustomerDescription::allKeys()) {
            if (key != QLatin1String("accept_news_letter"))
                QVERIFY2(customer.value(key).isEmpty(), qPrintable(key));
        }
        QCOMPARE(customer.value(QStringLiteral("accept_news_letter")), newsLetter);
        QCOMPARE(customer.shippingMode(), 0);
    }

    // Every key holds a value; the store gets the storable ones under the
    // key in the table's letters.
    void saveWritesOnlyStorableFields_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stored");
        QTest::newRow("email") << "email" << true;
        QTest::newRow("city_part") << "city_part" << true;
        QTest::newRow("shipcompany_name") << "shipcompany_name" << true;
        QTest::newRow("loyalty_id") << "loyalty_id" << true;
        // From here on the rows name fields that must not reach the settings. A new field of this
        // kind needs its own row, since each run looks up just the one key of its row.
        QTest::newRow("password") << "password" << false;
        QTest::newRow("pseudo_coupon") << "pseudo_coupon" << false;
        QTest::newRow("securityQ") << "securityQ" << false;
        QTest::newRow("securityA") << "securityA" << false;
        QTest::newRow("cardnumber") << "cardnumber" << false;
        QTest::newRow("cardvalidationcode") << "cardvalidationcode" << false;
        QTest::newRow("validuntil") << "validuntil" << false;
        QTest::newRow("account") << "account" << false;
        QTest::newRow("bankleitzahl") << "bankleitzahl" << false;
        QTest::newRow("accountowner") << "accountowner" << false;
    }
    void saveWritesOnlyStorableFields()
    {
        QFETCH(QString, key);
        QFETCH(bool, stored);
        ETCustomer customer;
        // The key is part of each value, for example "Wert email" under email. A value that ended
        // up under another field's key would therefore show in the comparison.
        for (const QString& each : ETCustomerDescription::allKeys())
            customer.setValue(each, QStringLiteral("Wert ") + each);
        customer.save();
        QCOMPARE(customerStored(QStringLiteral("customer_data/") + key),
                 stored ? QStringLiteral("Wert ") + key : QStringLiteral("<none>"));
        QCOMPARE(customerStored(QStringLiteral("customer_data/") + key.toLower()),
                 key == key.toLower() && stored ? QStringLiteral("Wert ") + key : QStringLiteral("<none>"));
    }

    // A cleared field writes nothing: the next load brings the stored value
    // back. The coupon code and the security question are never read.
    void loadReadsTheStoredFields()
    {
        customerStore(QStringLiteral("customer_data/city"), QStringLiteral("Berlin"));
        customerStore(QStringLiteral("customer_data/shipcompany_name"), QStringLiteral("Versand AG"));
        customerStore(QStringLiteral("customer_data/pseudo_coupon"), QStringLiteral("ALTCODE"));
        customerStore(QStringLiteral("customer_data/securityQ"), QStringLiteral("Alte Frage"));
        customerStore(QStringLiteral("customer_data/securityA"), QStringLiteral("Alte Antwort"));
        ETCustomer customer;
        // Set before load() to show what happens to values already in memory. The coupon code
        // survives as "NEU" although "ALTCODE" is stored, because load() does not read that key.
        customer.setValue(QStringLiteral("pseudo_coupon"), QStringLiteral("NEU"));
        customer.setValue(QStringLiteral("street"), QStringLiteral("nicht gespeichert"));
        customer.load();
        QCOMPARE(customer.value(QStringLiteral("city")), QStringLiteral("Berlin"));
        QCOMPARE(customer.value(QStringLiteral("shipcompany_name")), QStringLiteral("Versand AG"));
        // The street was in memory but not in the settings, and load() empties it. A storable
        // field thus follows the store even when the store has nothing, unlike the coupon code,
        // which is left alone.
        QCOMPARE(customer.value(QStringLiteral("street")), QString());
        QCOMPARE(customer.value(QStringLiteral("pseudo_coupon")), QStringLiteral("NEU"));
        QCOMPARE(customer.value(QStringLiteral("securityQ")), QString());
        QCOMPARE(customer.value(QStringLiteral("securityA")), QString());

        // save() passes over the empty city and leaves "Berlin" in the settings, so the load()
        // after it brings "Berlin" back. Clearing a field in the record is therefore no way to
        // delete its stored value.
        customer.setValue(QStringLiteral("city"), QString());
        customer.save();
        customer.load();
        QCOMPARE(customer.value(QStringLiteral("city")), QStringLiteral("Berlin"));
    }

    void newsLetterConsentAtLoad_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<QString>("value");
        QTest::newRow("1 stays") << "1" << QByteArray() << "1";
        QTest::newRow("0, default off") << "0" << QByteArray() << "0";
        // A stored "0" does not outweigh a default that is on. Over these rows the result is "1"
        // when the stored value is exactly "1" or the default is on, and "0" otherwise; "yes" does
        // not count as "1".
        QTest::newRow("0, default on") << "0" << QByteArray("<acceptNewsLetter on=\"yes\"/>") << "1";
        QTest::newRow("yes is no 1") << "yes" << QByteArray() << "0";
        QTest::newRow("none, default on") << "" << QByteArray("<acceptNewsLetter on=\"yes\"/>") << "1";
    }
    void newsLetterConsentAtLoad()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, defaults);
        QFETCH(QString, value);
        QVERIFY(useDefaults(defaults));
        // An empty cell stands for a key that is absent from the settings, so nothing is written.
        // Storing an empty text instead would test a different case.
        if (!stored.isEmpty())
            customerStore(QStringLiteral("customer_data/accept_news_letter"), stored);
        ETCustomer customer;
        customer.load();
        QCOMPARE(customer.value(QStringLiteral("accept_news_letter")), value);
    }

    // An earlier version stored card and bank data in clear: load removes
    // them unread; what the record holds in memory stays for the run.
    void storedCardAndBankDataAreRemovedUnread()
    {
        customerStore(QStringLiteral("customer_data/cardnumber"), customerSecretCard);
        customerStore(QStringLiteral("customer_data/account"), customerSecretAccount);
        customerStore(QStringLiteral("customer_data/cardvalidationcode"), QStringLiteral("123"));
        // The last name is the counterpart to the three sensitive entries: it must be loaded and
        // must stay in the settings. This shows that load() ran and that the removal did not take
        // the whole group.
        customerStore(QStringLiteral("customer_data/lastname"), QStringLiteral("Muster"));
        ETCustomer customer;
        // Exists only in memory, with no stored entry. It has to survive load(), whereas an
        // ordinary field such as the street in loadReadsTheStoredFields() would be emptied.
        customer.setValue(QStringLiteral("bankleitzahl"), QStringLiteral("12345678"));
        customer.load();
        QCOMPARE(customer.value(QStringLiteral("cardnumber")), QString());
        QCOMPARE(customer.value(QStringLiteral("account")), QString());
        QCOMPARE(customer.value(QStringLiteral("bankleitzahl")), QStringLiteral("12345678"));
        QCOMPARE(customer.value(QStringLiteral("lastname")), QStringLiteral("Muster"));
        QCOMPARE(customerStored(QStringLiteral("customer_data/cardnumber")), QStringLiteral("<none>"));
        QCOMPARE(customerStored(QStringLiteral("customer_data/account")), QStringLiteral("<none>"));
        QCOMPARE(customerStored(QStringLiteral("customer_data/cardvalidationcode")), QStringLiteral("<none>"));
        QCOMPARE(customerStored(QStringLiteral("customer_data/lastname")), QStringLiteral("Muster"));
    }

    // A password stored in clear moves into the secret store; the record
    // answers it at this load and the next.
    void storedPasswordMovesIntoTheSecretStore()
    {
        QVERIFY(ETSecretStore::programSecretNames().contains(QString::fromLatin1(ETSecretStore::CustomerPassword)));
        customerStore(QStringLiteral("customer_data/password"), customerSecretPassword);
        // Recording starts before the first load(), so the check at the end covers the move into
        // the secret store, the save() and the second load().
        ZelkTest::MessageRecorder messages;
        ETCustomer customer;
        customer.load();
        QCOMPARE(customer.value(QStringLiteral("password")), customerSecretPassword);
        // The move has three parts that are checked one by one: the record answers the password,
        // the clear entry is gone from the settings, and the secret store holds the value.
        // Dropping the clear entry without the third part would lose the password.
        QCOMPARE(customerStored(QStringLiteral("customer_data/password")), QStringLiteral("<none>"));
        QCOMPARE(ETSecretStore::instance()->password(QString::fromLatin1(ETSecretStore::CustomerPassword)),
                 customerSecretPassword);
        // The record now holds the password in memory, and saving must not write it back in clear.
        customer.save();
        QCOMPARE(customerStored(QStringLiteral("customer_data/password")), QStringLiteral("<none>"));
        // A fresh record finds no password in the settings any more, so the value it answers has
        // to come from the secret store.
        ETCustomer next;
        next.load();
        QCOMPARE(next.value(QStringLiteral("password")), customerSecretPassword);
        QVERIFY(!messages.contains(customerSecretPassword));
    }

    // No card, bank or password value reaches the debug output, whatever the
    // record does with them.
    void secretsStayOutOfTheOutput()
    {
        customerStore(QStringLiteral("customer_data/password"), customerSecretPassword);
        customerStore(QStringLiteral("customer_data/cardnumber"), customerSecretCard);
        customerStore(QStringLiteral("customer_data/account"), customerSecretAccount);
        ZelkTest::MessageRecorder messages;
        ETCustomer customer;
        customer.load();
        QDomDocument reply;
        // The reply carries the same card and account numbers, so reading it is one more way by
        // which they could reach the output.
        customer.readUserInfo(customerReplyContent(reply, QStringLiteral("userinfo.xml")));
        customer.setValue(QStringLiteral("cardnumber"), customerSecretCard);
        customer.setValue(QStringLiteral("account"), customerSecretAccount);
        customer.save();
        QWidget page;
        auto* grid = new QGridLayout(&page);
        const QStringList keys{"password", "cardnumber", "account", "bankleitzahl", "cardvalidationcode", "validuntil"};
        // Gives the page one row for each sensitive key, so that the field calls below have
        // widgets of these fields to work on.
        for (int row = 0; row < keys.size(); ++row)
            customer.addFieldWidget(&page, keys.at(row), nullptr, grid, row, 0, false, true);
        // The calls that work on the page's fields run one after the other while the record holds
        // card and account. A message that quotes a field's value in any of them would be caught
        // below.
        customer.loadFields(&page);
        customer.checkFields(&page);
        customer.storeFields(&page);
        customer.fieldsUnchanged(&page);
        // Guards the search that follows: with nothing recorded, the secrets would be absent
        // without proving anything.
        QVERIFY(messages.messages().size() > 0);
        for (const QString& secret : {customerSecretCard, customerSecretAccount, customerSecretPassword})
            QVERIFY2(!messages.contains(secret), qPrintable(messages.messages().join(QLatin1Char('\n'))));
    }

    void userInfoFillsTheNonShippingFields()
    {
        ETCustomer customer;
        // Each preset stands for one rule. The phone is missing from the reply and stays, the
        // shipping name belongs to fields not read here and stays, and the company has an empty
        // element and is cleared.
        customer.setValue(QStringLiteral("phone"), QStringLiteral("030 1234"));
        customer.setValue(QStringLiteral("shiplastname"), QStringLiteral("Versand"));
        customer.setValue(QStringLiteral("company_name"), QStringLiteral("Alt GmbH"));
        ZelkTest::MessageRecorder messages;
        QDomDocument reply;
        customer.readUserInfo(customerReplyContent(reply, QStringLiteral("userinfo.xml")));
        QCOMPARE(customer.value(QStringLiteral("email")), QStringLiteral("max@example.org"));
        QCOMPARE(customer.value(QStringLiteral("lastname")), QStringLiteral("Muster"));
        QCOMPARE(customer.value(QStringLiteral("cellularphone")), QStringLiteral("0170 1234567"));
        // The field table gives this key the protocol name "oft_method", so the key and the name
        // in the protocol differ in spelling.
        QCOMPARE(customer.value(QStringLiteral("otf_method")), QStringLiteral("2"));
        QCOMPARE(customer.value(QStringLiteral("cardnumber")), customerSecretCard);
        QCOMPARE(customer.value(QStringLiteral("account")), customerSecretAccount);
        // An empty element empties the field; a missing one keeps it.
        QCOMPARE(customer.value(QStringLiteral("company_name")), QString());
        QCOMPARE(customer.value(QStringLiteral("phone")), QStringLiteral("030 1234"));
        QVERIFY(messages.warnings().contains(QStringLiteral("Feld nicht gefunden: phone")));
        // The shipping fields share the protocol names but are not read here.
        QCOMPARE(customer.value(QStringLiteral("shiplastname")), QStringLiteral("Versand"));
        // No warning may name the shipping field. This tells a field that is left out of the
        // reading from one that was looked up and not found, since the value would be the same in
        // both cases.
        QVERIFY(!messages.contains(QStringLiteral("Feld nicht gefunden: shiplastname")));
        QCOMPARE(customer.value(QStringLiteral("loyalty_type")), QStringLiteral("PAYBACK"));
        QCOMPARE(customer.value(QStringLiteral("loyalty_id")), QStringLiteral("1234567890"));
    }

    // A reply without the password keeps the typed one quietly; a reply
    // without any customer data (a lab that keeps none) says so once and
    // changes nothing.
    void userInfoWithoutPasswordOrWithoutAnyData_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("warnings");
        // The listed warnings have to appear, but others may appear as well. Only the row without
        // data also limits their number.
        QTest::newRow("no password") << QByteArray("<email>max@example.org</email><lastname>Muster</lastname>")
                                     << QStringList{QStringLiteral("Feld nicht gefunden: phone")};
        QTest::newRow("no data")
            << QByteArray()
            << QStringList{QStringLiteral(
                   "ETCustomer::readUserInfo() the reply holds no customer data; the record stays as it is")};
    }
    void userInfoWithoutPasswordOrWithoutAnyData()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, warnings);
        ETCustomer customer;
        customer.setValue(QStringLiteral("password"), QStringLiteral("Getippt-1"));
        customer.setValue(QStringLiteral("lastname"), QStringLiteral("Vorher"));
        QDomDocument reply;
        QVERIFY(reply.setContent("<userinfo_response><content>" + content + "</content></userinfo_response>"));
        ZelkTest::MessageRecorder messages;
        customer.readUserInfo(reply.documentElement().firstChildElement(QStringLiteral("content")));
        QCOMPARE(customer.value(QStringLiteral("password")), QStringLiteral("Getippt-1"));
        // The other absent fields are reported, the password is not. The typed password is kept in
        // both rows.
        QVERIFY(!messages.contains(QStringLiteral("Feld nicht gefunden: password")));
        for (const QString& warning : warnings)
            QVERIFY2(messages.warnings().contains(warning), qPrintable(messages.warnings().join(QLatin1Char('\n'))));
        // With no data at all, one general warning replaces the warnings for single fields, hence
        // the exact count, and the last name stays "Vorher".
        if (content.isEmpty()) {
            QCOMPARE(messages.warnings().size(), 1);
            QCOMPARE(customer.value(QStringLiteral("lastname")), QStringLiteral("Vorher"));
        }
    }

    // Every login and every key account of an order reads the lab's reply
    // again, which lacks the same fields each time: each is told once.
    void aMissingFieldIsToldOnce()
    {
        // One record is used for all reads, because the memory of reported fields has to belong to
        // the record. Earlier tests in the same process expect the phone warning from their own
        // records, so a memory shared by all records would fail one of them.
        ETCustomer customer;
        ZelkTest::MessageRecorder messages;
        for (int read = 0; read < 3; ++read) {
            QDomDocument reply;
            customer.readUserInfo(customerReplyContent(reply, QStringLiteral("userinfo.xml")));
            QDomDocument addresses;
            customer.readAddressInfo(customerReplyContent(addresses, QStringLiteral("addressinfo.xml")));
        }
        // The loop reads each reply three times, so a warning on every read would give 3 here.
        QCOMPARE(messages.warnings().count(QStringLiteral("Feld nicht gefunden: phone")), 1);
        QCOMPARE(messages.warnings().count(QStringLiteral("Feld nicht gefunden: shiptitle")), 1);
    }

    void loyaltyData_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        // For the type PAYBACK, in any case, a leading "308342" is cut off: "3083421234567890"
        // becomes "1234567890", and "308342777" becomes "777". "3083401234" differs in the sixth
        // digit and stays whole, and webmiles keeps its id even with these digits in front. The
        // type keeps the spelling of the reply.
        QTest::newRow("PAYBACK prefix") << "<loyalty_partner_data type=\"PAYBACK\" loyalty_id=\"3083421234567890\"/>"
                                        << "PAYBACK" << "1234567890";
        QTest::newRow("lower-case type") << "<loyalty_partner_data type=\"payback\" loyalty_id=\"308342777\"/>"
                                         << "payback" << "777";
        QTest::newRow("PAYBACK without prefix") << "<loyalty_partner_data type=\"PAYBACK\" loyalty_id=\"3083401234\"/>"
                                                << "PAYBACK" << "3083401234";
        QTest::newRow("webmiles keeps the id") << "<loyalty_partner_data type=\"webmiles\" loyalty_id=\"3083421234567890\"/>"
                                               << "webmiles" << "3083421234567890";
        // An element without the id attribute empties the id, so the preset "4711" goes. Without
        // any element, as in the next row, both presets stay.
        QTest::newRow("no id") << "<loyalty_partner_data type=\"webmiles\"/>" << "webmiles" << "";
        QTest::newRow("no loyalty element") << "" << "alt" << "4711";
    }
    void loyaltyData()
    {
        QFETCH(QString, element);
        QFETCH(QString, type);
        QFETCH(QString, id);
        ETCustomer customer;
        customer.setValue(QStringLiteral("loyalty_type"), QStringLiteral("alt"));
        customer.setValue(QStringLiteral("loyalty_id"), QStringLiteral("4711"));
        QDomDocument reply;
        QVERIFY(reply.setContent(QStringLiteral("<content>%1</content>").arg(element)));
        // Here the root itself is the content element, so it is passed directly and not looked up
        // below the root as in the reply fixtures.
        customer.readUserInfo(reply.documentElement());
        QCOMPARE(customer.value(QStringLiteral("loyalty_type")), type);
        QCOMPARE(customer.value(QStringLiteral("loyalty_id")), id);
    }

    // Of two shipping entries the later wins, also with an empty attribute;
    // an attribute it lacks keeps the earlier value; the billing entry
    // does not count.
    void addressInfoFillsTheShippingFields()
    {
        ETCustomer customer;
        // Billing and shipping fields share protocol names such as "lastname". The preset shows
        // that the shipping name "Neu" goes to shiplastname alone.
        customer.setValue(QStringLiteral("lastname"), QStringLiteral("Muster"));
        ZelkTest::MessageRecorder messages;
        QDomDocument reply;
        customer.readAddressInfo(customerReplyContent(reply, QStringLiteral("addressinfo.xml")));
        QCOMPARE(customer.value(QStringLiteral("shiplastname")), QStringLiteral("Neu"));
        QCOMPARE(customer.value(QStringLiteral("shipcity")), QStringLiteral("München"));
        QCOMPARE(customer.value(QStringLiteral("shipcountry")), QStringLiteral("Schweiz"));
        QCOMPARE(customer.value(QStringLiteral("shipstate_province")), QStringLiteral("BY"));
        QCOMPARE(customer.value(QStringLiteral("shipcity_part")), QString());
        QCOMPARE(customer.value(QStringLiteral("shipcompany_name")), QString());
        QCOMPARE(customer.value(QStringLiteral("shiptitle")), QStringLiteral("Dr."));
        // The later entry lacks the title, so the field is reported as missing although "Dr."
        // remains from the earlier entry.
        QVERIFY(messages.warnings().contains(QStringLiteral("Feld nicht gefunden: shiptitle")));
        QCOMPARE(customer.value(QStringLiteral("lastname")), QStringLiteral("Muster"));
        QCOMPARE(customer.value(QStringLiteral("salutation")), QString());
    }

    // The lab requests reach the program's record through the installed
    // access: what a reply reads lands in the record, and the record's
    // shipping mode and address go into the requests.
    void theInstalledAccessReachesTheProgramsRecord()
    {
        // The access has to be installed before it is asked for below. From then on, it and
        // ETCustomer::instance() work on the same record, which the test checks in both
        // directions.
        ETCustomer::installAccess();
        ETCustomer* record = ETCustomer::instance();
        ETCustomerAccess* access = ETCustomerAccess::instance();
        QDomDocument reply;
        access->readUserInfo(customerReplyContent(reply, QStringLiteral("userinfo.xml")));
        QCOMPARE(record->value(QStringLiteral("lastname")), QStringLiteral("Muster"));
        QCOMPARE(access->value(QStringLiteral("email")), QStringLiteral("max@example.org"));
        record->setShippingMode(2);
        QCOMPARE(access->shippingAddressMode(), 2);
        record->setValue(QStringLiteral("shiplastname"), QStringLiteral("Neu"));
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("shipping_address"));
        access->writeShippingAttributes(element);
        QCOMPARE(element.attribute(QStringLiteral("lastname")), QStringLiteral("Neu"));
        // The shared record outlives this test, so the mode goes back to 0. The names written
        // above remain in it; of the tests that follow, only salutations() uses this record, and
        // it does not look at names.
        record->setShippingMode(0);
    }

    void shippingAttributes_data()
    {
        QTest::addColumn<QString>("shipCountry");
        QTest::addColumn<QString>("isoCountry");
        // The country name is turned into an ISO code for iso_country. An unknown name still
        // writes the attribute, with an empty value, and without a country only the attribute
        // country is left out.
        QTest::newRow("listed") << "Schweiz" << "CH";
        QTest::newRow("unknown") << "Nirgendwo" << "";
        QTest::newRow("none") << "" << "";
    }
    void shippingAttributes()
    {
        QFETCH(QString, shipCountry);
        QFETCH(QString, isoCountry);
        ETCustomer customer;
        customer.setValue(QStringLiteral("shiplastname"), QStringLiteral("Neu"));
        customer.setValue(QStringLiteral("shipcity_part"), QStringLiteral("Nord"));
        customer.setValue(QStringLiteral("shipcountry"), shipCountry);
        // The billing name would go under the same attribute name, "lastname". Setting it shows
        // that the shipping value is the one written.
        customer.setValue(QStringLiteral("lastname"), QStringLiteral("Muster"));
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("shipping_address"));
        customer.writeShippingAttributes(element);
        QCOMPARE(element.attribute(QStringLiteral("lastname")), QStringLiteral("Neu"));
        QCOMPARE(element.attribute(QStringLiteral("city_part")), QStringLiteral("Nord"));
        QCOMPARE(element.hasAttribute(QStringLiteral("country")), !shipCountry.isEmpty());
        QVERIFY(element.hasAttribute(QStringLiteral("iso_country")));
        QCOMPARE(element.attribute(QStringLiteral("iso_country")), isoCountry);
        QVERIFY(!element.hasAttribute(QStringLiteral("firstname")));
        // The count rules out attributes not named above: lastname, city_part and iso_country make
        // 3, and a country that is set makes 4. Empty fields such as the first name add none.
        QCOMPARE(element.attributes().count(), shipCountry.isEmpty() ? 3 : 4);
    }

    void addressHtml_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("html");
        // Each value is followed by a blank and each line by "<br>", so the blank before the break
        // belongs to the expected text. The empty company leaves out its whole line; it does not
        // leave a bare "<br>".
        QTest::newRow("default lines") << "customer-must.xml" << ""
                                       << "Herr Max Muster <br>Hauptstr. 1 <br>12345 Berlin <br>";
        QTest::newRow("default lines, company") << "customer-must.xml" << "Muster AG"
                                                << "Herr Max Muster <br>Muster AG <br>Hauptstr. 1 <br>12345 Berlin <br>";
        // This fixture defines its own lines: the salutation and the street are set in the record
        // but do not appear. The blanks count here too, one before "Muster" and two between
        // "12345" and "Berlin".
        QTest::newRow("lines of the file, void") << "customer-lines.xml" << ""
                                                 << " Muster Max <br>12345  Berlin <br>Deutschland <br>";
    }
    void addressHtml()
    {
        QFETCH(QString, config);
        QFETCH(QString, company);
        QFETCH(QString, html);
        QVERIFY(useCustomerConfig(config));
        ETCustomer customer;
        const QStringList pairs{"salutation=Herr", "firstname=Max", "lastname=Muster", "street=Hauptstr. 1",
                                "zip=12345", "city=Berlin", "country=Deutschland"};
        // Each pair is split at its first "=": the first section is the key, everything after it
        // the value. A value could therefore contain further equals signs.
        for (const QString& pair : pairs)
            customer.setValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        customer.setValue(QStringLiteral("company_name"), company);
        QCOMPARE(customer.addressHtml(), html);
    }

    void salutations_data()
    {
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<bool>("unusedDoctor");
        QTest::addColumn<QStringList>("salutations");
        QTest::newRow("Germany") << QByteArray("<country>1</country>") << false
                                 << QStringList{"Herr", "Frau", "Prof.", "Dr.", "Firma"};
        // The translation "UNUSED" drops the salutation from the list and is not shown as a text;
        // the order of the others stays.
        QTest::newRow("Dr. unused") << QByteArray("<country>1</country>") << true
                                    << QStringList{"Herr", "Frau", "Prof.", "Firma"};
        // The translator is installed here as well, yet "Dr" stays, because it answers only for
        // the source text "Dr." with the dot.
        QTest::newRow("Great Britain") << QByteArray("<country>7</country>") << true
                                       << QStringList{"Mr", "Mrs", "Miss", "Ms", "Dr", "Prof", "Rev", "Sir", "Lady"};
    }
    void salutations()
    {
        QFETCH(QByteArray, defaults);
        QFETCH(bool, unusedDoctor);
        QFETCH(QStringList, salutations);
        QVERIFY(useDefaults(defaults));
        CustomerUnusedDoctorTranslator translator;
        if (unusedDoctor)
            QVERIFY(QCoreApplication::installTranslator(&translator));
        // The list is fetched while the translator is installed, but compared only after its
        // removal, because a failing QCOMPARE leaves the function at once. In the row without the
        // translator, the removal has no effect.
        const QStringList answered = ETCustomer::instance()->salutations();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(answered, salutations);
    }

    void countryIdsOfTheNames()
    {
        ETCustomer customer;
        customer.setValue(QStringLiteral("country"), QStringLiteral("Schweiz"));
        customer.setValue(QStringLiteral("shipcountry"), QStringLiteral("Deutschland"));
        QCOMPARE(customer.country(), QStringLiteral("CH"));
        QCOMPARE(customer.shipCountry(), QStringLiteral("DE"));
        // Keys may come in any case, but country names may not: "schweiz" is not found and gives
        // an empty id, where "Schweiz" gives "CH" above.
        customer.setValue(QStringLiteral("shipcountry"), QStringLiteral("schweiz"));
        QCOMPARE(customer.shipCountry(), QString());
    }
};

// The .moc include that follows brings in the meta-object code of the class, which is needed
// because a Q_OBJECT class is declared in a source file here.
ZELK_TEST_MAIN(TestCustomer)
#include "tst_customer.moc"
