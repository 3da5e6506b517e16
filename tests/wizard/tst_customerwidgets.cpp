// The customer form widgets on a page: the postal code following the
// billing country, validation of passwords and patterned fields, the
// colours of invalid mandatory fields, moving values between widgets and
// record (state ids shown as names), combo box presets, hidden fields, the
// newsletter consent and the card's month/year edit. The billing form can be
// saved as "customer-form" when ZELK_SCREENSHOTS names a folder.
#include "WizardTestSupport.h"

#include "ETApplicationConfig.h"
#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETCustomerConfig.h"
#include "ETCustomerWidgetHandlerComboBox.h"
#include "ETCustomerWidgetHandlerValidUntil.h"
#include "ETPlatformIndependent.h"
#include "ETValidUntilEdit.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QRegularExpressionValidator>
#include <QUrl>
#include <QValidator>

namespace {

// Stands for the wizard: counts the forms' integrity checks.
class CustomerWidgetsReceiver : public QObject
{
    Q_OBJECT

public:
    // Both overloads below add to this one count, so a test can tell that a check was asked for
    // but not which signature carried it.
    int checks = 0;

public slots:
    void checkIntegrity() { ++checks; }
    void checkIntegrity(const QString&) { ++checks; }
};

// A form that checks by the changed text only.
class CustomerWidgetsTextReceiver : public QObject
{
    Q_OBJECT

public:
    // Kept in order of arrival. There is no overload without an argument here, so a connection
    // that offers no text cannot reach this receiver.
    QStringList texts;

public slots:
    void checkIntegrity(const QString& text) { texts << text; }
};

// A page with a grid and the record's widgets of the keys, one per row.
struct CustomerWidgetsPage
{
    // Declared before the grid, since the grid's initializer takes its address. The page owns the
    // layout and the widgets placed on it. The tests declare customer and receiver ahead of this
    // struct, so the page is destroyed before either of them.
    QWidget page;
    QGridLayout* grid = new QGridLayout(&page);

    // The position of a key in the list is its grid row, starting at column 0. Tests that add
    // something below the fields count on this: three keys fill rows 0 to 2, so row 3 is the next
    // free one. A null receiver builds the page without anyone to notify.
    CustomerWidgetsPage(ETCustomer& customer, const QStringList& keys, QObject* receiver = nullptr)
    {
        for (int row = 0; row < keys.size(); ++row)
            customer.addFieldWidget(&page, keys.at(row), receiver, grid, row, 0, false, true);
    }
    // Finds a widget by its object name, the key followed by "Edit", so "zip" looks for "zipEdit".
    // The result is null when the key got no widget or when the widget is not a T; a wrong type in
    // a test therefore shows up as a null pointer, not as a bad cast.
    template<typename T>
    T* field(const QString& key) const
    {
        return page.findChild<T*>(key + QStringLiteral("Edit"));
    }
};

// Reads the colour from the palette under whichever role the widget paints its background with.
// Nothing has to be shown on screen for this, which is why the colour tests can work on hidden
// pages.
QColor customerWidgetsBase(QWidget* widget)
{
    return widget->palette().color(widget->backgroundRole());
}

} // namespace

// Each test builds its own record and page; what they share is the resource folder and the
// configuration. The folder is set once in initTestCase, and init puts the configuration back
// before every test function and every data row, so a test may replace it without restoring it.
class TestCustomerWidgets : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Wraps the given elements into a whole configuration, which replaces the former one: fields
    // that were mandatory before are optional again unless named here. The primary country DE is
    // what makes the country boxes start at Deutschland. An empty argument gives a form without
    // mandatory fields.
    bool useCustomerConfig(const QByteArray& customer)
    {
        return WizardTest::useCustomerConfig(m_resources, "<customerconfig><customer>" + customer
                                                              + "</customer><countries primaryCountry=\"DE\"/></customerconfig>");
    }

    bool useDefaults(const QByteArray& elements) { return WizardTest::useDefaults(m_resources, elements); }

private slots:
    void initTestCase()
    {
        // The configuration helpers above write against this folder, so it has to be set before
        // the first init.
        m_resources = WizardTest::setUpFormResources();
        QVERIFY(!m_resources.isEmpty());
        // The postal code rows rely on four countries: Deutschland and Österreich with usable
        // patterns, Schweiz without one and Atlantis with an invalid one.
        QCOMPARE(ETCountryRegistry::instance()->countryNames().size(), 4);
    }

    void init()
    {
        ZelkTest::failOnDeadConnections();
        QVERIFY(useDefaults(QByteArray()));
        // Several tests lean on this set without repeating it: lastname is the mandatory field of
        // the colour test, and title is the suppressed key. A change here has to be checked
        // against them.
        QVERIFY(useCustomerConfig("<mustfield>lastname</mustfield><mustfield>zip</mustfield>"
                                  "<mustfield>password</mustfield><suppress>title</suppress>"));
    }

    // The postal code takes the pattern of the country chosen in the billing
    // country box: typed first under another country, then the box changes.
    void zipFollowsTheBillingCountry_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        // Deutschland wants five digits. "123" does not match yet but can still grow into a match,
        // so it survives the change; "A1" and "123456" in the next rows cannot, and are cleared.
        QTest::newRow("prefix of a match kept") << "Österreich" << "123" << "Deutschland" << true << "123";
        QTest::newRow("letter cleared") << "Österreich" << "A1" << "Deutschland" << true << "";
        QTest::newRow("too long cleared") << "Österreich" << "123456" << "Deutschland" << true << "";
        // Without a pattern the billing field is emptied and disabled, even though "12345" was
        // complete. The row after it expects the same for a pattern that is not a valid regular
        // expression.
        QTest::newRow("no pattern") << "Deutschland" << "12345" << "Schweiz" << false << "";
        QTest::newRow("invalid pattern") << "Deutschland" << "12345" << "Atlantis" << false << "";
        // The text is set while the field is disabled under Schweiz, which setText allows.
        // Österreich wants four digits, so "1234" is whole and must be there when the field is
        // enabled again.
        QTest::newRow("enabled again") << "Schweiz" << "1234" << "Österreich" << true << "1234";
    }
    void zipFollowsTheBillingCountry()
    {
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(QString, to);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        ETCustomer customer;
        CustomerWidgetsReceiver receiver;
        CustomerWidgetsPage form(customer, {"zip", "country"}, &receiver);
        auto* zip = form.field<QLineEdit>(QStringLiteral("zip"));
        auto* country = form.field<QComboBox>(QStringLiteral("country"));
        QVERIFY(zip && country);
        // The default country's pattern from the start.
        QCOMPARE(country->currentText(), QStringLiteral("Deutschland"));
        QVERIFY(zip->isEnabled());
        QVERIFY(zip->validator());
        // For the rows that start at Deutschland this changes nothing, since the box already
        // stands there.
        country->setCurrentText(from);
        // setText does not refuse what the validator rejects, unlike typed keys. That is how "A1"
        // and "123456" get into the field at all.
        zip->setText(typed);
        // Counted after the text was set, because that may ask for checks too. Whatever is added
        // from here on comes from the change of country.
        const int checksBefore = receiver.checks;
        country->setCurrentText(to);
        QCOMPARE(receiver.checks > checksBefore, from != to);
        QCOMPARE(zip->isEnabled(), enabled);
        QCOMPARE(zip->text(), text);
        QCOMPARE(zip->validator() != nullptr, enabled);
        // A replaced validator is gone.
        QCOMPARE(form.page.findChildren<QValidator*>().size(), enabled ? 1 : 0);
    }

    // The country box reaches the form's check with or without the text.
    void countryBoxReachesTheIntegrityCheck()
    {
        ETCustomer customer;
        CustomerWidgetsReceiver plain;
        CustomerWidgetsPage plainForm(customer, {"country"}, &plain);
        plainForm.field<QComboBox>(QStringLiteral("country"))->setCurrentText(QStringLiteral("Schweiz"));
        // Exactly one: this receiver offers both signatures, and a single change must not arrive
        // through each of them.
        QCOMPARE(plain.checks, 1);
        CustomerWidgetsTextReceiver byText;
        // Recording starts before the form is built, because a connection to a slot the receiver
        // does not have would be reported by Qt as a warning at that moment.
        ZelkTest::MessageRecorder messages;
        CustomerWidgetsPage textForm(customer, {"country"}, &byText);
        textForm.field<QComboBox>(QStringLiteral("country"))->setCurrentText(QStringLiteral("Schweiz"));
        QCOMPARE(byText.texts, QStringList{QStringLiteral("Schweiz")});
        QVERIFY(messages.warnings().isEmpty());
    }

    // The billing country drives its postal code and both state boxes; the
    // delivery country drives the delivery postal code alone, which its page
    // switches on and off.
    void shippingCountryDrivesOnlyItsPostalCode()
    {
        ETCustomer customer;
        // No billing country box is on this page. The billing postal code and the state box still
        // start with the values of Deutschland, the default country.
        CustomerWidgetsPage form(customer, {"zip", "shipcountry", "shipzip", "shipstate_province"});
        auto* shipCountry = form.field<QComboBox>(QStringLiteral("shipcountry"));
        auto* shipState = form.field<QComboBox>(QStringLiteral("shipstate_province"));
        auto* zip = form.field<QLineEdit>(QStringLiteral("zip"));
        auto* shipZip = form.field<QLineEdit>(QStringLiteral("shipzip"));
        QVERIFY(shipCountry && shipState && zip && shipZip);
        QCOMPARE(shipState->count(), 2);
        // Both start at the default country's pattern.
        const auto patternOf = [](QLineEdit* edit) {
            // A field without a validator and one with a validator of another class both yield an
            // empty pattern, since qobject_cast passes null through.
            const auto* validator = qobject_cast<const QRegularExpressionValidator*>(edit->validator());
            return validator ? validator->regularExpression().pattern() : QString();
        };
        QCOMPARE(patternOf(shipZip), QStringLiteral("\\d{5}"));
        // Unfinished under the five digits of Deutschland but whole under the four of Österreich,
        // so the coming change has no reason to clear it.
        shipZip->setText(QStringLiteral("1234"));
        shipCountry->setCurrentText(QStringLiteral("Österreich"));
        QCOMPARE(patternOf(shipZip), QStringLiteral("\\d{4}"));
        QCOMPARE(shipZip->text(), QStringLiteral("1234"));
        QCOMPARE(patternOf(zip), QStringLiteral("\\d{5}"));
        QCOMPARE(shipState->count(), 2);
        // A delivery country without a pattern takes any postal code, the
        // one typed too; the field stays as its page set it.
        shipZip->setEnabled(false);
        shipCountry->setCurrentText(QStringLiteral("Schweiz"));
        QVERIFY(!shipZip->validator());
        QVERIFY(!shipZip->isEnabled());
        QCOMPARE(shipZip->text(), QStringLiteral("1234"));
        // Schweiz has no pattern, so the billing field would be disabled by now if it listened to
        // the delivery country; the end of this test shows that it does so for its own country.
        QVERIFY(zip->isEnabled());
        // The billing country, wherever its box lives, drives the billing
        // postal code and the state boxes, not the delivery postal code.
        shipCountry->setCurrentText(QStringLiteral("Deutschland"));
        // A second page for the same record. The two pages have no receiver and share just the
        // customer, yet the change made here must reach the fields on the first page.
        CustomerWidgetsPage billing(customer, {"country"});
        billing.field<QComboBox>(QStringLiteral("country"))->setCurrentText(QStringLiteral("Schweiz"));
        QVERIFY(!zip->isEnabled());
        // Schweiz brings no states, so the two entries of Deutschland have to be removed and not
        // merely left unselected.
        QCOMPARE(shipState->count(), 0);
        // The delivery country was set back to Deutschland above, so a pattern is there to be lost
        // if the billing country reached this field.
        QCOMPARE(patternOf(shipZip), QStringLiteral("\\d{5}"));
    }

    void lineEditValidity_data()
    {
        QTest::addColumn<QByteArray>("must");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("valid");
        const QByteArray password("<mustfield>password</mustfield>");
        QTest::newRow("mandatory password, confirmation differs") << password << "password" << "abc" << "abd" << false;
        QTest::newRow("mandatory password, confirmed") << password << "password" << "abc" << "abc" << true;
        QTest::newRow("mandatory password, both empty") << password << "password" << "" << "" << false;
        // The two entries are compared when the password is mandatory. With an optional password
        // "abc" and "abd" may differ and the form still passes.
        QTest::newRow("optional password never compared") << QByteArray() << "password" << "abc" << "abd" << true;
        // Optional means that the field may stay empty, not that it takes anything: once filled it
        // has to match its form. "1234" is too short, while the fifteen digits of the next row are
        // enough.
        QTest::newRow("optional card number incomplete") << QByteArray() << "cardnumber" << "1234" << "" << false;
        QTest::newRow("optional card number whole") << QByteArray() << "cardnumber" << "411111111111111" << ""
                                                    << true;
        QTest::newRow("optional phone with a letter") << QByteArray() << "phone" << "030 12a" << "" << false;
        QTest::newRow("optional phone empty") << QByteArray() << "phone" << "" << "" << true;
        QTest::newRow("mandatory empty") << QByteArray("<mustfield>phone</mustfield>") << "phone" << "" << ""
                                         << false;
        const QByteArray email("<mustfield>email</mustfield>");
        QTest::newRow("e-mail without @") << email << "email" << "keine-mail" << "" << false;
        // A domain needs a dot to count: "beispiel" alone fails, "example.org" three rows of
        // addresses further on passes.
        QTest::newRow("e-mail without domain") << email << "email" << "name@beispiel" << "" << false;
        QTest::newRow("e-mail with a blank") << email << "email" << "na me@beispiel.de" << "" << false;
        QTest::newRow("e-mail") << email << "email" << "neu.kunde@example.org" << "" << true;
        QTest::newRow("optional contact e-mail without @") << QByteArray() << "contact_email" << "kontakt" << ""
                                                          << false;
        QTest::newRow("optional contact e-mail empty") << QByteArray() << "contact_email" << "" << "" << true;
    }
    void lineEditValidity()
    {
        QFETCH(QByteArray, must);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, confirmation);
        QFETCH(bool, valid);
        // Replaces the set from init, so the mandatory field of the row is the single one; with an
        // empty value there is none at all.
        QVERIFY(useCustomerConfig(must));
        ETCustomer customer;
        CustomerWidgetsPage form(customer, {key, "passwordCheck"});
        form.field<QLineEdit>(key)->setText(text);
        form.field<QLineEdit>(QStringLiteral("passwordCheck"))->setText(confirmation);
        // The verdict of the field's own handler and that of the whole page must agree. They can
        // be compared directly because the confirmation, the other field on the page, is not
        // judged by itself; it matters merely as the counterpart of the password.
        QCOMPARE(customer.createHandler(&form.page, key)->isValid(), valid);
        QCOMPARE(customer.checkFields(&form.page), valid);
    }

    // The form's message line tells what is wrong with a field's form and
    // goes when it is right; a field left empty is only yellow.
    void theMessageLineSaysWhatIsWrong()
    {
        QVERIFY(useCustomerConfig("<mustfield>email</mustfield><mustfield>password</mustfield>"));
        ETCustomer customer;
        CustomerWidgetsPage form(customer, {"email", "password", "passwordCheck"});
        // Row 3 is the first one below the three fields.
        customer.addFieldMessages(&form.page, form.grid, 3, 0, 3);
        auto* line = form.page.findChild<QLabel*>(QString::fromLatin1(ETCustomer::FieldMessagesName));
        QVERIFY(line);
        // The page is not shown, so isVisible would be false throughout. isVisibleTo asks whether
        // the line would appear together with its parent. Text left in a hidden line counts as no
        // message.
        const auto shown = [line] { return line->isVisibleTo(line->parentWidget()) ? line->text() : QString(); };
        // Both mandatory fields are empty: the check fails, but an empty field gets its colour and
        // no sentence, so the line stays out of sight.
        QVERIFY(!customer.checkFields(&form.page));
        QCOMPARE(shown(), QString());

        form.field<QLineEdit>(QStringLiteral("email"))->setText(QStringLiteral("keine-mail"));
        form.field<QLineEdit>(QStringLiteral("password"))->setText(QStringLiteral("Geheim-1"));
        form.field<QLineEdit>(QStringLiteral("passwordCheck"))->setText(QStringLiteral("Geheim-2"));
        QVERIFY(!customer.checkFields(&form.page));
        // Both faults are told at once, in the order of the fields on the page and parted by a
        // line break. A message does not replace the colour, as the next check shows.
        QCOMPARE(shown(), QStringLiteral("Bitte geben Sie eine gültige E-Mail-Adresse ein (z. B. name@beispiel.de)."
                                         "<br>Die beiden Passwörter stimmen nicht überein."));
        QCOMPARE(customerWidgetsBase(form.field<QLineEdit>(QStringLiteral("email"))), QColor(Qt::yellow));

        form.field<QLineEdit>(QStringLiteral("email"))->setText(QStringLiteral("neu@example.org"));
        form.field<QLineEdit>(QStringLiteral("passwordCheck"))->setText(QStringLiteral("Geheim-1"));
        QVERIFY(customer.checkFields(&form.page));
        QCOMPARE(shown(), QString());
        QCOMPARE(customerWidgetsBase(form.field<QLineEdit>(QStringLiteral("email"))), QColor(Qt::white));
    }

    // A key a field refuses changes nothing in it; the form is checked
    // again and its message line says what the field takes, until an
    // accepted key comes.
    void aRefusedKeyIsTold_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("told");
        // Keys taken afterwards ("\b" a backspace), after which the field
        // holds what it takes.
        QTest::addColumn<QString>("then");
        // Of "12a" the field keeps "12". The keys "345" then make it "12345", five digits and thus
        // the shortest account number the message allows.
        QTest::newRow("a letter in the account number")
            << QStringLiteral("account") << QStringLiteral("12a") << QStringLiteral("12")
            << QStringLiteral("„Kontonummer“ besteht aus 5 bis 10 Ziffern.") << QStringLiteral("345");
        // The text is refused at the "x" and not cut back further: "0221" stays, and the following
        // "5" extends it to "02215".
        QTest::newRow("a letter in the phone number")
            << QStringLiteral("phone") << QStringLiteral("0221x") << QStringLiteral("0221")
            << QStringLiteral("Im Feld „Telefon“ sind nur Ziffern, Leerzeichen und die Zeichen + - ( ) / möglich.")
            << QStringLiteral("5");
        QTest::newRow("a digit past the card's code")
            << QStringLiteral("cardvalidationcode") << QStringLiteral("12345") << QStringLiteral("1234")
            << QStringLiteral("„Kartenprüfnummer CVV / CVC“ hat höchstens 4 Zeichen.") << QStringLiteral("\b");
        // One character more than the limit of 38; the last key is the one refused.
        QTest::newRow("a street too long")
            << QStringLiteral("street") << QString(39, QLatin1Char('a')) << QString(38, QLatin1Char('a'))
            << QStringLiteral("„Straße, Hausnummer“ hat höchstens 38 Zeichen.") << QStringLiteral("\b");
    }
    void aRefusedKeyIsTold()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, told);
        QFETCH(QString, then);
        ETCustomer customer;
        CustomerWidgetsReceiver receiver;
        CustomerWidgetsPage form(customer, {key}, &receiver);
        customer.addFieldMessages(&form.page, form.grid, 1, 0, 3);
        auto* line = form.page.findChild<QLabel*>(QString::fromLatin1(ETCustomer::FieldMessagesName));
        QVERIFY(line);
        QLineEdit* edit = form.field<QLineEdit>(key);
        // Key events and not setText, because validator and maximum length refuse input that is
        // typed, while a text set by the program would pass the validator.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
        // The refusal reached the form's check.
        const int checks = receiver.checks;
        // Each accepted key asks for a check, and the refused one has to add another. For "12a"
        // two characters are kept, so at least three checks are needed.
        QVERIFY(checks > int(kept.size()));
        // The receiver just counts, so the test does what a wizard page would do on being
        // notified: it runs the check that fills the message line.
        customer.checkFields(&form.page);
        QCOMPARE(line->text(), told);
        if (then == QLatin1String("\\b"))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, then);
        QVERIFY(customer.createHandler(&form.page, key)->isValid());
        customer.checkFields(&form.page);
        QCOMPARE(line->text(), QString());
    }

    void passwordFieldsEchoDots()
    {
        ETCustomer customer;
        CustomerWidgetsPage form(customer, {"password", "passwordCheck", "email"});
        QCOMPARE(form.field<QLineEdit>(QStringLiteral("password"))->echoMode(), QLineEdit::Password);
        QCOMPARE(form.field<QLineEdit>(QStringLiteral("passwordCheck"))->echoMode(), QLineEdit::Password);
        QCOMPARE(form.field<QLineEdit>(QStringLiteral("email"))->echoMode(), QLineEdit::Normal);
        QCOMPARE(form.field<QLineEdit>(QStringLiteral("email"))->maxLength(), 129);
    }

    // Mandatory fields turn yellow while invalid and white again; optional
    // ones keep their colour.
    void invalidMandatoryFieldsTurnYellow()
    {
        ETCustomer customer;
        CustomerWidgetsPage form(customer, {"lastname", "firstname"});
        auto* lastname = form.field<QLineEdit>(QStringLiteral("lastname"));
        auto* firstname = form.field<QLineEdit>(QStringLiteral("firstname"));
        // Taken before the first check, since the colour of an untouched field depends on the
        // style and need not be white.
        const QColor untouched = customerWidgetsBase(firstname);
        QVERIFY(!customer.checkFields(&form.page));
        QCOMPARE(customerWidgetsBase(lastname), QColor(Qt::yellow));
        QCOMPARE(customerWidgetsBase(firstname), untouched);
        lastname->setText(QStringLiteral("Muster"));
        // Passes although zip and password are mandatory as well: a mandatory field counts when it
        // is on the checked page. This is what lets a record be spread over several pages.
        QVERIFY(customer.checkFields(&form.page));
        QCOMPARE(customerWidgetsBase(lastname), QColor(Qt::white));
        // No page is a failed check, not an empty form that passes.
        QVERIFY(!customer.checkFields(nullptr));
    }

    void fieldsUnchangedTreatsNullAsEmpty()
    {
        ETCustomer customer;
        // A null string here and an empty but non-null one on the next line. A line edit returns
        // the same for both, so neither may count as a change.
        customer.setValue(QStringLiteral("firstname"), QString());
        customer.setValue(QStringLiteral("lastname"), QStringLiteral(""));
        CustomerWidgetsPage form(customer, {"firstname", "lastname", "country"});
        customer.loadFields(&form.page);
        // Set after loading, to the value the country box shows by default. Otherwise the box
        // would differ from the record and hide what is tested about the two names.
        customer.setValue(QStringLiteral("country"), QStringLiteral("Deutschland"));
        QVERIFY(customer.fieldsUnchanged(&form.page));
        form.field<QLineEdit>(QStringLiteral("firstname"))->setText(QStringLiteral("Max"));
        QVERIFY(!customer.fieldsUnchanged(&form.page));
        // A missing page counts as changed, the careful answer for a caller that asks whether
        // there is something to store.
        QVERIFY(!customer.fieldsUnchanged(nullptr));
    }

    // Record to widgets and back: the state box shows the name while the
    // record keeps the id; the check box and the month/year edit convert.
    void storeAndLoadRoundTrip()
    {
        ETCustomer customer;
        // Each entry is a key and its value, parted at the first "=". The same list fills the
        // record, names the fields and later serves as the expected result.
        const QStringList values{"salutation=Frau", "firstname=Erika", "lastname=Muster", "street=Hauptstr. 1",
                                 "zip=10115", "city=Berlin", "country=Deutschland", "state_province=BE",
                                 "accept_news_letter=1", "validuntil=07/31", "cellularphone=0170 1"};
        for (const QString& pair : values)
            customer.setValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        QStringList keys;
        for (const QString& pair : values)
            keys << pair.section(QLatin1Char('='), 0, 0);
        CustomerWidgetsPage form(customer, keys);
        customer.loadFields(&form.page);
        QCOMPARE(form.field<QComboBox>(QStringLiteral("state_province"))->currentText(), QStringLiteral("Berlin"));
        QCOMPARE(form.field<QComboBox>(QStringLiteral("salutation"))->currentText(), QStringLiteral("Frau"));
        QVERIFY(form.field<QCheckBox>(QStringLiteral("accept_news_letter"))->isChecked());
        // Nothing was touched, so the comparison must work on record values: the box shows
        // "Berlin" where the record has "BE", and a ticked box stands for "1".
        QVERIFY(customer.fieldsUnchanged(&form.page));

        // Storing an untouched page must give back the very strings that were loaded, for instance
        // "BE" and not "Berlin", or "07/31" with its leading zero.
        customer.storeFields(&form.page);
        for (const QString& pair : values)
            QCOMPARE(customer.value(pair.section(QLatin1Char('='), 0, 0)), pair.section(QLatin1Char('='), 1));

        // Three kinds of widget are changed, each with its own conversion: the name "Bayern"
        // becomes "BY", the cleared check box "0", and the street is taken as typed.
        form.field<QComboBox>(QStringLiteral("state_province"))->setCurrentText(QStringLiteral("Bayern"));
        form.field<QCheckBox>(QStringLiteral("accept_news_letter"))->setChecked(false);
        form.field<QLineEdit>(QStringLiteral("street"))->setText(QStringLiteral("Nebenweg 2"));
        QVERIFY(!customer.fieldsUnchanged(&form.page));
        customer.storeFields(&form.page);
        QCOMPARE(customer.value(QStringLiteral("state_province")), QStringLiteral("BY"));
        QCOMPARE(customer.value(QStringLiteral("accept_news_letter")), QStringLiteral("0"));
        QCOMPARE(customer.value(QStringLiteral("street")), QStringLiteral("Nebenweg 2"));

        // Built from the record alone while the first page still exists with fields of the same
        // names. Lookups start at the given page, so the two do not mix.
        CustomerWidgetsPage again(customer, keys);
        customer.loadFields(&again.page);
        QCOMPARE(again.field<QComboBox>(QStringLiteral("state_province"))->currentText(), QStringLiteral("Bayern"));
        QCOMPARE(again.page.findChild<ETValidUntilEdit*>(QStringLiteral("validuntilEdit"))->value(),
                 QStringLiteral("07/31"));
        QVERIFY(customer.fieldsUnchanged(&again.page));
    }

    // An Austrian record whose state id Germany uses too: the box shows and
    // keeps the Austrian state, not the German one of that id.
    void stateOfTheBillingCountry()
    {
        ETCustomer customer;
        customer.setValue(QStringLiteral("country"), QStringLiteral("Österreich"));
        // "BE" is Berlin in Deutschland, the default country, and Burgenland in Österreich. The id
        // can be resolved only together with the record's country.
        customer.setValue(QStringLiteral("state_province"), QStringLiteral("BE"));
        CustomerWidgetsPage form(customer, {QStringLiteral("country"), QStringLiteral("state_province")});
        customer.loadFields(&form.page);
        QCOMPARE(form.field<QComboBox>(QStringLiteral("state_province"))->currentText(), QStringLiteral("Burgenland"));
        customer.storeFields(&form.page);
        QCOMPARE(customer.value(QStringLiteral("state_province")), QStringLiteral("BE"));
        // Stored as "W", so the way back from name to id uses the Austrian list too.
        form.field<QComboBox>(QStringLiteral("state_province"))->setCurrentText(QStringLiteral("Wien"));
        customer.storeFields(&form.page);
        QCOMPARE(customer.value(QStringLiteral("state_province")), QStringLiteral("W"));
    }

    // Neither the confirmation nor the fax takes part in the form operations.
    void confirmationAndFaxAreNeverVisited()
    {
        ETCustomer customer;
        customer.setValue(QStringLiteral("fax"), QStringLiteral("030 9"));
        customer.setValue(QStringLiteral("passwordCheck"), QStringLiteral("alt"));
        CustomerWidgetsPage form(customer, {"passwordCheck", "fax"});
        customer.loadFields(&form.page);
        QCOMPARE(form.field<QLineEdit>(QStringLiteral("fax"))->text(), QString());
        QCOMPARE(form.field<QLineEdit>(QStringLiteral("passwordCheck"))->text(), QString());
        // Page and record now differ in both fields. Storing must leave the record at its old
        // values, and the comparison at the end must still report no change.
        form.field<QLineEdit>(QStringLiteral("fax"))->setText(QStringLiteral("abc"));
        form.field<QLineEdit>(QStringLiteral("passwordCheck"))->setText(QStringLiteral("neu"));
        customer.storeFields(&form.page);
        QCOMPARE(customer.value(QStringLiteral("fax")), QStringLiteral("030 9"));
        QCOMPARE(customer.value(QStringLiteral("passwordCheck")), QStringLiteral("alt"));
        QVERIFY(customer.checkFields(&form.page));
        QVERIFY(customer.fieldsUnchanged(&form.page));
    }

    void comboBoxPreset_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("index");
        QTest::newRow("listed") << "Zwei" << 1;
        // An unknown preset leaves the box without a selection; it does not fall back to the first
        // entry. The next row shows that the comparison minds upper and lower case.
        QTest::newRow("not listed") << "Drei" << -1;
        QTest::newRow("other case") << "zwei" << -1;
        // Without a preset the first entry is selected.
        QTest::newRow("none") << "" << 0;
    }
    void comboBoxPreset()
    {
        QFETCH(QString, preset);
        QFETCH(int, index);
        ETCustomer customer;
        QWidget page;
        ETCustomerWidgetHandlerComboBox handler(&customer, &page, QStringLiteral("cardtype"),
                                                {QStringLiteral("Eins"), QStringLiteral("Zwei")}, preset);
        auto* box = qobject_cast<QComboBox*>(handler.createWidget(nullptr));
        QVERIFY(box);
        QCOMPARE(box->currentIndex(), index);
        // Created after the box, so signals from setting the preset are not counted.
        QSignalSpy card(&customer, &ETCustomer::creditcardChanged);
        // Picks an entry other than the current one: 1 if the box stands at 0, otherwise 0.
        // Selecting the current index again would emit nothing.
        box->setCurrentIndex(index == 0 ? 1 : 0);
        QCOMPARE(card.size(), 1);
    }

    void suppressedKeyAddsNothing()
    {
        ETCustomer customer;
        CustomerWidgetsPage form(customer, {"title"});
        // An empty grid means that description and mandatory mark are left out along with the
        // edit, so no gap-filling label remains.
        QCOMPARE(form.grid->count(), 0);
        QVERIFY(!form.page.findChild<QWidget*>(QStringLiteral("titleEdit")));
        QVERIFY(!form.page.findChild<QWidget*>(QStringLiteral("titleDescription")));
        QVERIFY(!customer.hasWidget(&form.page, QStringLiteral("title")));
        // The wide variant is a separate way into the form and has to respect the suppression as
        // well.
        customer.addWideFieldWidget(&form.page, QStringLiteral("title"), form.grid, 0, 0, 3);
        QCOMPARE(form.grid->count(), 0);
    }

    void newsLetterConsent_data()
    {
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("visible");
        QTest::newRow("check box") << QByteArray() << false << true;
        // With an address in the defaults, consent is not a value of the record: a link takes the
        // place of the check box.
        QTest::newRow("registration link")
            << QByteArray("<acceptNewsLetter url=\"https://example.org/newsletter?a=1\"/>") << true << true;
        QTest::newRow("not offered") << QByteArray("<offerNewsLetter on=\"no\"/>") << false << false;
    }
    void newsLetterConsent()
    {
        QFETCH(QByteArray, defaults);
        QFETCH(bool, link);
        QFETCH(bool, visible);
        QVERIFY(useDefaults(defaults));
        QList<QUrl> opened;
        // Collects the addresses instead of opening them, so the test starts no browser. Returning
        // true reports the opening as successful.
        ETPlatformIndependent::setUrlOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        ETCustomer customer;
        QWidget page;
        auto* grid = new QGridLayout(&page);
        customer.addWideFieldWidget(&page, QStringLiteral("accept_news_letter"), grid, 2, 1, 4);
        QCOMPARE(grid->count(), 1);
        // Read back from the layout to prove that the numbers passed above arrive as row 2, column
        // 1 and a width of four columns.
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 2);
        QCOMPARE(column, 1);
        QCOMPARE(columnSpan, 4);
        QWidget* widget = grid->itemAt(0)->widget();
        QCOMPARE(widget->isVisibleTo(&page), visible);
        // The link is no widget of the record, so hasWidget denies it. A newsletter that is not
        // offered still has its check box, merely hidden, and is therefore found.
        QCOMPARE(customer.hasWidget(&page, QStringLiteral("accept_news_letter")), !link);
        if (link) {
            auto* label = qobject_cast<QLabel*>(widget);
            QVERIFY(label);
            QCOMPARE(label->text(), QStringLiteral("<a href=\"https://example.org/newsletter?a=1\">Anmeldung zum Newsletter</a>"));
            // Sends the signal a click on the link would cause; no window or mouse position is
            // needed.
            emit label->linkActivated(QStringLiteral("https://example.org/newsletter?a=1"));
            QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/newsletter?a=1"))});
        }
        ETPlatformIndependent::setUrlOpener({});
    }

    void validUntilOfTheFixedRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("warning");
        // A short year counts from 2000, so 9 is 2009. The value is written back with two digits
        // each: "07/09".
        QTest::newRow("short year") << "7/9" << 7 << 2009 << "07/09" << "";
        QTest::newRow("long year") << "12/2015" << 12 << 2015 << "12/15" << "";
        // 100 becomes 2100, just past the range. The year is refused and stays at the starting
        // 2099, while the month 3 is taken, giving "03/99".
        QTest::newRow("year 100") << "3/100" << 3 << 2100 - 1 << "03/99" << "Kann Wert nicht setzen: 2100 (Range: 1900-2099)";
        // Month and year are judged separately: 13 is refused and the month stays at the starting
        // 1, but 1950 is accepted, giving "01/50".
        QTest::newRow("month 13") << "13/1950" << 1 << 1950 << "01/50" << "Kann Wert nicht setzen: 13 (Range: 1-12)";
    }
    void validUntilOfTheFixedRange()
    {
        QFETCH(QString, text);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, value);
        QFETCH(QString, warning);
        // Month 1 and year 2099 are the starting values that the refused entries of the rows fall
        // back to.
        ETValidUntilEdit edit(nullptr, QStringLiteral("validuntilEdit"), 1, 2099, false);
        QCOMPARE(edit.yearBox()->minimum(), 1900);
        QCOMPARE(edit.yearBox()->maximum(), 2099);
        ZelkTest::MessageRecorder messages;
        edit.setValue(text);
        QCOMPARE(edit.month(), month);
        QCOMPARE(edit.year(), year);
        QCOMPARE(edit.value(), value);
        if (warning.isEmpty())
            QVERIFY(messages.warnings().isEmpty());
        else
            QCOMPARE(messages.warnings(), QStringList{warning});
    }

    // The form's edit counts from this year to ten years ahead and starts in
    // the middle; an earlier year is refused.
    void validUntilOfTheForm()
    {
        ETCustomer customer;
        CustomerWidgetsPage form(customer, {"validuntil"});
        auto* edit = form.page.findChild<ETValidUntilEdit*>(QStringLiteral("validuntilEdit"));
        QVERIFY(edit);
        const int thisYear = QDate::currentDate().year();
        QCOMPARE(edit->month(), 1);
        QCOMPARE(edit->year(), thisYear + 5);
        ZelkTest::MessageRecorder messages;
        // Builds last year in its short form. Were this year 2030, the record would say "04/29",
        // the range would be 2030 to 2040 and the edit would stay at 2035.
        customer.setValue(QStringLiteral("validuntil"), QStringLiteral("04/%1").arg(thisYear - 1 - 2000));
        customer.loadFields(&form.page);
        // The month is taken although the year beside it is refused.
        QCOMPARE(edit->month(), 4);
        QCOMPARE(edit->year(), thisYear + 5);
        QCOMPARE(messages.warnings(), QStringList{QStringLiteral("Kann Wert nicht setzen: %1 (Range: %2-%3)")
                                                       .arg(QString::number(thisYear - 1), QString::number(thisYear),
                                                            QString::number(thisYear + 10))});
        QVERIFY(customer.checkFields(&form.page));
    }

    void validUntilValidity_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("valid");
        // The limit lies between these rows: 2000 is not a valid end of a card, 2001 is.
        QTest::newRow("2000") << 2000 << false;
        QTest::newRow("2001") << 2001 << true;
    }
    void validUntilValidity()
    {
        QFETCH(int, year);
        QFETCH(bool, valid);
        ETCustomer customer;
        QWidget page;
        // Placed on the page directly, under the name the handler's key leads to, so a year can be
        // chosen that the form's own range would refuse. The page owns it.
        new ETValidUntilEdit(&page, QStringLiteral("validuntilEdit"), 5, year, false);
        ETCustomerWidgetHandlerValidUntil handler(&customer, &page, QStringLiteral("validuntil"));
        QCOMPARE(handler.isValid(), valid);
        QWidget empty;
        // Without an edit on the page there is nothing to object to, so the handler reports valid.
        QVERIFY(ETCustomerWidgetHandlerValidUntil(&customer, &empty, QStringLiteral("validuntil")).isValid());
    }

    // The billing form as the address screen builds it: German labels, "*"
    // beside mandatory line edits, yellow while empty.
    void billingForm()
    {
        QVERIFY(useCustomerConfig("<mustfield>salutation</mustfield><mustfield>firstname</mustfield>"
                                  "<mustfield>lastname</mustfield><mustfield>street</mustfield>"
                                  "<mustfield>zip</mustfield><mustfield>city</mustfield>"));
        ETCustomer customer;
        CustomerWidgetsReceiver receiver;
        QWidget page;
        auto* grid = new QGridLayout(&page);
        grid->setSpacing(8);
        grid->setContentsMargins(15, 15, 15, 15);
        // The order fixes the rows that are tested below: the salutation box in row 0, the five
        // mandatory line edits in rows 1 to 5, the optional fields after them.
        const QStringList keys{"salutation", "firstname", "lastname", "street", "zip", "city",
                               "country", "state_province", "validuntil"};
        for (int row = 0; row < keys.size(); ++row)
            customer.addFieldWidget(&page, keys.at(row), &receiver, grid, row, 0, false, true);
        // The nine keys take rows 0 to 8, so their count is the next free row.
        customer.addWideFieldWidget(&page, QStringLiteral("accept_news_letter"), grid, keys.size(), 0, 2);
        QVERIFY(!customer.checkFields(&page));

        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("streetDescription"))->text(), QStringLiteral("Straße, Hausnummer"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("zipDescription"))->text(), QStringLiteral("Postleitzahl"));
        // "*" for the mandatory line edits only (not the salutation box).
        int stars = 0;
        for (QLabel* label : page.findChildren<QLabel*>()) {
            if (label->text() == QLatin1String("*")) {
                ++stars;
                const int index = grid->indexOf(label);
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
                QCOMPARE(column, 2);
                QVERIFY(row >= 1 && row <= 5);
            }
        }
        // Six fields are mandatory, but the salutation is a combo box and gets no mark.
        QCOMPARE(stars, 5);
        QCOMPARE(customerWidgetsBase(page.findChild<QLineEdit*>(QStringLiteral("cityEdit"))), QColor(Qt::yellow));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("cityEdit"))->width(), 200);
        QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("state_provinceEdit"))->count(), 2);

        // Everything above works on a hidden page. The window is opened just for the picture, and
        // waiting for its exposure keeps the shot from being taken before anything is painted.
        if (!ZelkTest::screenshotFolder().isEmpty()) {
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            QVERIFY(ZelkTest::shot(&page, QStringLiteral("customer-form")));
        }
    }
};

// The classes with Q_OBJECT live in this .cpp, so the moc file included below has to come after
// their declarations.
ZELK_TEST_MAIN(TestCustomerWidgets)
#include "tst_customerwidgets.moc"
