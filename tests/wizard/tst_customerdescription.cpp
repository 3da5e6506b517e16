// The customer field table: groups and their order, what a key the table
// lacks answers, the protocol names the lab spells its own way, the
// patterns as whole-value matches and the labels' translation context.
#include "ETCustomerDescription.h"
#include "ZelkTest.h"

#include <QTranslator>

namespace {

// Answers every label of the field table's context with a marked text, so
// that a test sees which context a label was translated in.
class CustomerDescriptionMarkingTranslator : public QTranslator
{
public:
    // Without a loaded file the base class would report an empty translator, and
    // installTranslator() would return false and fail the test's QVERIFY.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // For a foreign context the null string makes Qt fall back to the source text. A label
        // translated in the wrong context therefore comes out without brackets.
        if (qstrcmp(context, "ETCustomerDescription") != 0)
            return QString();
        // "Postleitzahl" becomes "[Postleitzahl]". The source text is decoded as UTF-8, because
        // labels contain umlauts.
        return QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText));
    }
};

} // namespace

// The tests ask static functions of the field table and need no setup. The only process-wide state
// they change is the translator in labelsTranslateInTheTablesContext(), which is removed within
// that test.
class TestCustomerDescription : public QObject
{
    Q_OBJECT

private slots:
    void allKeysInGroupOrder()
    {
        const QStringList keys = ETCustomerDescription::allKeys();
        // The total changes with every field added to or taken from the groups 1 to 5. The checks
        // below fix 22 keys for group 1, 4 for group 3 and 3 for group 4, and
        // shippingKeysInTableOrder() fixes 11 for group 5, which leaves 6 for group 2.
        QCOMPARE(keys.size(), 46);
        QCOMPARE(keys.first(), QStringLiteral("email"));
        QCOMPARE(keys.last(), QStringLiteral("otf_method"));
        QVERIFY(!keys.contains(QStringLiteral("passwordCheck")));
        QVERIFY(!keys.contains(QStringLiteral("fax")));
        QStringList unique = keys;
        // removeDuplicates() returns how many entries it removed, so 0 means that no key occurs
        // twice. It changes the list, hence the copy.
        QCOMPARE(unique.removeDuplicates(), 0);
        // Groups 1, 3, 2, 5, 4 follow each other, none comes back.
        QList<int> groups;
        // A group is noted only when it differs from the one before. If a key of group 1 came
        // after group 3, the list would start with 1, 3, 1 and fail the comparison.
        for (const QString& key : keys) {
            const int group = ETCustomerDescription::group(key);
            if (groups.isEmpty() || groups.last() != group)
                groups << group;
        }
        QCOMPARE(groups, (QList<int>{1, 3, 2, 5, 4}));
        QCOMPARE(ETCustomerDescription::keysOfGroup(3),
                 (QStringList{"account", "bankleitzahl", "bankname", "accountowner"}));
        QCOMPARE(ETCustomerDescription::keysOfGroup(4), (QStringList{"pseudo_coupon", "favorite_loc_id", "otf_method"}));
        // Group 0 is also the answer for unknown keys, but as a list it holds just the two table
        // rows that allKeys() leaves out.
        QCOMPARE(ETCustomerDescription::keysOfGroup(0), (QStringList{"passwordCheck", "fax"}));
        QCOMPARE(ETCustomerDescription::accountFieldKeys(), ETCustomerDescription::keysOfGroup(1));
        QCOMPARE(ETCustomerDescription::accountFieldKeys().size(), 22);
    }

    void shippingKeysInTableOrder()
    {
        QCOMPARE(ETCustomerDescription::keysOfGroup(5),
                 (QStringList{"shipsalutation", "shiptitle", "shipfirstname", "shiplastname", "shipstreet", "shipzip",
                              "shipcity", "shipcity_part", "shipcountry", "shipcompany_name", "shipstate_province"}));
    }

    void fieldDescriptions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("protocolName");
        // A key outside the table gets fixed answers instead of an error: group 0, no label, width
        // 20, length 40 and the protocol name "sentinel". The next three rows show that a wrong
        // case or an empty key counts as unknown, so the spelling that ETCustomer accepts in any
        // case has to be exact here.
        QTest::newRow("unknown key") << "nickname" << 0 << "" << 20 << 40 << "sentinel";
        QTest::newRow("keys are case-sensitive") << "Email" << 0 << "" << 20 << 40 << "sentinel";
        QTest::newRow("lower-cased table key") << "passwordcheck" << 0 << "" << 20 << 40 << "sentinel";
        QTest::newRow("empty key") << "" << 0 << "" << 20 << 40 << "sentinel";
        QTest::newRow("email") << "email" << 1 << "E-Mail-Adresse" << 20 << 129 << "email";
        // This field shares group 0 with unknown keys, but its protocol name is empty and not
        // "sentinel". The name, not the group, tells the two apart.
        QTest::newRow("form-only field") << "passwordCheck" << 0 << "Passwort bestätigen" << 20 << 32 << "";
        QTest::newRow("lab's spelling") << "otf_method" << 4 << "Offline Zahlmethode" << 0 << 0 << "oft_method";
        // One key can stand for two protocol fields, joined by a slash in a single text. A caller
        // has to split it before using it as a field name.
        QTest::newRow("two protocol fields") << "validuntil" << 2 << "Gültig bis" << 0 << 0
                                             << "cc_valid_month/cc_valid_year";
        QTest::newRow("coupon code") << "pseudo_coupon" << 4 << "Gutscheincode" << 20 << 40 << "couponcode";
        // Billing and shipping street have the same label and protocol name but different maximum
        // lengths, 38 and 80, so neither row can stand in for the other.
        QTest::newRow("billing street") << "street" << 1 << "Straße, Hausnummer" << 20 << 38 << "street";
        QTest::newRow("shipping street") << "shipstreet" << 5 << "Straße, Hausnummer" << 20 << 80 << "street";
        QTest::newRow("shipping company") << "shipcompany_name" << 5 << "Firma" << 20 << 60 << "company_name";
        QTest::newRow("bank code") << "bankleitzahl" << 3 << "Bankleitzahl" << 8 << 8 << "debit_bankcode";
        QTest::newRow("card code") << "cardvalidationcode" << 2 << "Kartenprüfnummer CVV / CVC" << 4 << 4
                                   << "cc_validation_code";
        QTest::newRow("last row") << "locr_enable" << 1 << "Bilder zu locr hochladen" << 40 << 40 << "locr_enable";
    }
    void fieldDescriptions()
    {
        QFETCH(QString, key);
        QFETCH(int, group);
        QFETCH(QString, label);
        QFETCH(int, width);
        QFETCH(int, maxLength);
        QFETCH(QString, protocolName);
        QCOMPARE(ETCustomerDescription::group(key), group);
        QCOMPARE(ETCustomerDescription::label(key), label);
        QCOMPARE(ETCustomerDescription::width(key), width);
        QCOMPARE(ETCustomerDescription::maxLength(key), maxLength);
        QCOMPARE(ETCustomerDescription::protocolName(key), protocolName);
        // Both conditions are needed to pick out unknown keys. Group 0 alone would include fax,
        // which does have a pattern.
        if (group == 0 && protocolName == QLatin1String("sentinel"))
            QVERIFY(!ETCustomerDescription::regExp(key));
    }

    void patternsMatchWholeValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("phone written out") << "phone" << "+49 (0)30/123-45" << true;
        QTest::newRow("phone with a letter") << "phone" << "030 12a" << false;
        QTest::newRow("mobile with a letter") << "cellularphone" << "0171 x" << false;
        QTest::newRow("fax") << "fax" << "030/1234" << true;
        // The rows sit on both sides of the limits: lengths 3 and 4 pass for the card code while 2
        // and 5 fail, and 15 and 16 pass for the card number while 14 and 17 fail.
        QTest::newRow("code of 3") << "cardvalidationcode" << "123" << true;
        QTest::newRow("code of 4") << "cardvalidationcode" << "1234" << true;
        QTest::newRow("code of 2") << "cardvalidationcode" << "12" << false;
        QTest::newRow("code of 5") << "cardvalidationcode" << "12345" << false;
        QTest::newRow("card of 15") << "cardnumber" << "123456789012345" << true;
        QTest::newRow("card of 16") << "cardnumber" << "1234567890123456" << true;
        QTest::newRow("card of 14") << "cardnumber" << "12345678901234" << false;
        QTest::newRow("card of 17") << "cardnumber" << "12345678901234567" << false;
        QTest::newRow("account of 5") << "account" << "12345" << true;
        QTest::newRow("account of 4") << "account" << "1234" << false;
        QTest::newRow("account of 11") << "account" << "12345678901" << false;
        QTest::newRow("bank code of 8") << "bankleitzahl" << "10020030" << true;
        QTest::newRow("bank code of 7") << "bankleitzahl" << "1002003" << false;
        QTest::newRow("bank code of 9") << "bankleitzahl" << "100200300" << false;
        // Seven digits and a blank make eight characters, so a pattern that counted characters and
        // not digits would accept this value.
        QTest::newRow("bank code with blank") << "bankleitzahl" << "1002003 " << false;
        QTest::newRow("issuer of 2") << "cardissuernumber" << "12" << true;
        QTest::newRow("issuer of 3") << "cardissuernumber" << "123" << false;
    }
    void patternsMatchWholeValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        const std::unique_ptr<QRegularExpression> pattern = ETCustomerDescription::regExp(key);
        // The result may be null, as fieldsWithoutPattern() shows, so it is checked before it is
        // used.
        QVERIFY(pattern);
        QVERIFY(pattern->isValid());
        // match() also finds a hit inside a longer text. The pattern itself has to be tied to both
        // ends, or "12345" would pass as a card code because of the "1234" in it.
        QCOMPARE(pattern->match(text).hasMatch(), matches);
    }

    void fieldsWithoutPattern()
    {
        // For these keys the result is null and not a pattern that matches everything, so a caller
        // has to test the pointer first. The key serves as the failure message.
        for (const char* key : {"email", "zip", "shipzip", "cardowner", "country"})
            QVERIFY2(!ETCustomerDescription::regExp(QString::fromLatin1(key)), key);
    }

    void eachCallGivesItsOwnPattern()
    {
        std::unique_ptr<QRegularExpression> first = ETCustomerDescription::regExp(QStringLiteral("bankleitzahl"));
        const std::unique_ptr<QRegularExpression> second = ETCustomerDescription::regExp(QStringLiteral("bankleitzahl"));
        QVERIFY(first && second);
        QVERIFY(first.get() != second.get());
        // What the caller does with its copy stays with it.
        first->setPattern(QStringLiteral(".*"));
        // The first copy now accepts any text. That "abc" still fails in the second copy and in a
        // newly fetched one shows that the change reached neither of them.
        QVERIFY(!second->match(QStringLiteral("abc")).hasMatch());
        QVERIFY(!ETCustomerDescription::regExp(QStringLiteral("bankleitzahl"))->match(QStringLiteral("abc")).hasMatch());
        // The counterpart with a valid code rules out that the new copy rejects "abc" merely
        // because it matches nothing at all.
        QVERIFY(ETCustomerDescription::regExp(QStringLiteral("bankleitzahl"))->match(QStringLiteral("12345678")).hasMatch());
    }

    void labelsTranslateInTheTablesContext()
    {
        CustomerDescriptionMarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // The labels are fetched while the translator is installed and compared after its removal,
        // so a failing comparison cannot leave it installed for the next test.
        const QString zip = ETCustomerDescription::label(QStringLiteral("zip"));
        const QString newsletter = ETCustomerDescription::label(QStringLiteral("accept_news_letter"));
        const QString unknown = ETCustomerDescription::label(QStringLiteral("nickname"));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(zip, QStringLiteral("[Postleitzahl]"));
        QCOMPARE(newsletter, QStringLiteral("[Ich möchte Infos über aktuelle Produkte und Dienstleistungen aus "
                                            "dem Fotobereich erhalten]"));
        // An unknown key gives an empty label, not "[]", so no empty text was sent through the
        // translator.
        QCOMPARE(unknown, QString());
        // After the removal the same key answers the source text again. The label is thus
        // translated at each call and not kept from the first one.
        QCOMPARE(ETCustomerDescription::label(QStringLiteral("zip")), QStringLiteral("Postleitzahl"));
    }
};

ZELK_TEST_MAIN(TestCustomerDescription)
#include "tst_customerdescription.moc"
