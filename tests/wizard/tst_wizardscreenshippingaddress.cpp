// The shipping-address and bank-account screens: when they apply, the
// shipping fields following the two delivery choices, the lab's shipping
// address ("addressinfo", the later entry wins) and a failing lab, the
// shipping mode each way of leaving the page sets, "modify" off; the
// billing address and the owner notice of the bank page, the account
// number's pattern, and bank data that never reaches the settings store.
#include "AddressTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETCustomerDescription.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETSecretStore.h"
#include "ETWizardScreenBankAccountExternal.h"
#include "ETWizardScreenShippingAddress.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Gives null when the page has no line edit of that name, so a caller must pass a key the page
// shows as a line edit.
QLineEdit* shippingTestEdit(ETWizardScreen* screen, const char* key)
{
    return screen->widget()->findChild<QLineEdit*>(QString::fromLatin1(key) + QStringLiteral("Edit"));
}

// Whether every shipping field and label on the page is enabled (1),
// disabled (0) or mixed (-1).
int shippingTestFieldsEnabled(ETWizardScreen* screen)
{
    int enabled = 0;
    int disabled = 0;
    for (const QString& key : ETCustomerDescription::keysOfGroup(ETCustomerDescription::Shipping)) {
        for (const QString& suffix : {QStringLiteral("Edit"), QStringLiteral("Description")}) {
            // Widgets that are not found are left out of both counters; the minimum below catches
            // a page where too many are missing. isEnabled() is also false when only a parent
            // widget is disabled, so it does not matter at which level the page switches them.
            if (QWidget* widget = screen->widget()->findChild<QWidget*>(key + suffix))
                ++(widget->isEnabled() ? enabled : disabled);
        }
    }
    // Without this minimum a page with no shipping widgets would have disabled == 0 and pass as
    // fully enabled. Eighteen is reached, for example, by nine keys with a field and a label each.
    // The result -2 equals neither of the values the tests compare with.
    if (enabled + disabled < 18)
        return -2;
    // With 18 enabled and 0 disabled this gives 1, with 0 and 18 it gives 0, and with 17 and 1 it
    // gives -1.
    return disabled == 0 ? 1 : enabled == 0 ? 0 : -1;
}

} // namespace

// The screens read and write the application-wide customer and order group, which outlive each
// test's wizard. init() resets the shipping fields, the shipping mode and the configuration. It
// does not reset the delivery type or the pay method, so a test that depends on those sets them
// itself before asking the screen.
class TestWizardScreenShippingAddress : public QObject
{
    Q_OBJECT

    QString m_resources;
    ZelkTestLab m_labs;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    // The customer keeps its values from one test to the next. A street left by leaving() would
    // otherwise count as input in deliveryChoice() and break the check for an empty street in
    // modifyOffKeepsTheMode().
    void clearShipping()
    {
        for (const QString& key : ETCustomerDescription::keysOfGroup(ETCustomerDescription::Shipping))
            ETCustomer::instance()->setValue(key, QString());
    }

private slots:
    void initTestCase()
    {
        m_resources = WizardTest::setUpFormResources();
        QVERIFY(!m_resources.isEmpty());
        // The resource folder has to be set up first, because the lab is started from it. When the
        // lab cannot start, the skip covers the whole class.
        if (!m_labs.start(m_resources))
            QSKIP("no openssl command or no TLS backend");
        QVERIFY(WizardTest::useDefaults(m_resources, QByteArray()));
        QVERIFY(AddressTest::useCustomerConfig(m_resources, QByteArray()));
        ETCustomer::installAccess();
        ETSecretStore::instance()->useMemoryBackend();
    }

    void init()
    {
        m_labs.clear();
        // bankOwnerNotice() installs defaults of its own and modifyOffKeepsTheMode() a customer
        // configuration of its own, so both are put back before every test and every data row.
        QVERIFY(WizardTest::useDefaults(m_resources, QByteArray()));
        QVERIFY(AddressTest::useCustomerConfig(m_resources, QByteArray()));
        // Set anew after clear(), so that every test starts with a lab that answers the address
        // request. A test that needs a failure sets the same root again, and its reply then
        // replaces this one.
        lab().setXtciRoute("addressinfo_request", ZelkLabXtci::reply("addressinfo_request", 0,
                                                                     AddressTest::replyContent("addressinfo.xml"), {}));
        clearShipping();
        ETCustomer::instance()->setShippingMode(0);
    }

    void shippingApplies_data()
    {
        QTest::addColumn<int>("delivery");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<bool>("applies");
        // Delivery 1 is needed together with pay method 1, 2, 10 or 12. The last two rows break
        // one condition each: pay method 3 with delivery 1, and delivery 0 with a pay method that
        // would otherwise do.
        QTest::newRow("mail, 1") << 1 << 1 << true;
        QTest::newRow("mail, 2") << 1 << 2 << true;
        QTest::newRow("mail, 10") << 1 << 10 << true;
        QTest::newRow("mail, 12") << 1 << 12 << true;
        QTest::newRow("mail, 3") << 1 << 3 << false;
        QTest::newRow("pick-up, 1") << 0 << 1 << false;
    }
    void shippingApplies()
    {
        QFETCH(int, delivery);
        QFETCH(int, payMethod);
        QFETCH(bool, applies);
        ETOrderGroup::instance()->setDeliveryType(delivery);
        ETOrderGroup::instance()->setPayMethod(payMethod);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenShippingAddress(&wizard, nullptr, true);
        wizard.addScreen(screen);
        QCOMPARE(screen->appropriate(), applies);
    }

    // The billing choice is on at first and disables every shipping field
    // and label, which then count as valid; the other choice enables them.
    void deliveryChoice()
    {
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenShippingAddress(&wizard, nullptr, true);
        wizard.addScreen(screen);
        QVERIFY(screen->billingAddressButton()->isChecked());
        QCOMPARE(screen->billingAddressButton()->text(), QStringLiteral("Bitte an meine Rechnungsadresse schicken"));
        QCOMPARE(shippingTestFieldsEnabled(screen), 0);
        // The fields are empty after init(), so this passes only because disabled fields are not
        // held against the page.
        QVERIFY(screen->checkIntegrity());

        // Checking one radio button of an exclusive pair unchecks the other, and the fields follow
        // that change at once, without showing the page again.
        screen->otherAddressButton()->setChecked(true);
        QVERIFY(!screen->billingAddressButton()->isChecked());
        QCOMPARE(shippingTestFieldsEnabled(screen), 1);
        // Nothing was typed in between: the same empty fields that passed above now count and make
        // the page invalid.
        QVERIFY(!screen->checkIntegrity());

        screen->billingAddressButton()->setChecked(true);
        QCOMPARE(shippingTestFieldsEnabled(screen), 0);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QPoint>("cell");
        // As in the registration test, x is the grid row and y the column. Country and state share
        // row 8, postal code and city row 9.
        QTest::newRow("salutation") << "shipsalutation" << QPoint(3, 1);
        QTest::newRow("district") << "shipcity_part" << QPoint(7, 1);
        QTest::newRow("zip") << "shipzip" << QPoint(9, 1);
        QTest::newRow("city") << "shipcity" << QPoint(9, 4);
        QTest::newRow("state") << "shipstate_province" << QPoint(8, 4);
        QTest::newRow("country") << "shipcountry" << QPoint(8, 1);
    }
    void layout()
    {
        QFETCH(QString, key);
        QFETCH(QPoint, cell);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenShippingAddress(&wizard, nullptr, true);
        wizard.addScreen(screen);
        QCOMPARE(AddressTest::fieldCell(*screen, key), cell);
        // The delivery postal code takes the delivery country's pattern.
        QVERIFY(shippingTestEdit(screen, "shipzip")->validator());
    }

    // The lab's later shipping entry fills the page; leaving it sets the
    // shipping mode.
    void leaving_data()
    {
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("street");
        QTest::addColumn<int>("mode");
        // The billing choice gives mode 0 even though the lab has filled the fields. With the
        // other choice the mode tells whether the address is still the one the lab sent: 2 when
        // unchanged, 1 when edited.
        QTest::newRow("billing address, fields filled") << false << QString() << 0;
        QTest::newRow("shown address unchanged") << true << QString() << 2;
        QTest::newRow("shown address edited") << true << QStringLiteral("Umweg 7") << 1;
    }
    void leaving()
    {
        QFETCH(bool, other);
        QFETCH(QString, street);
        QFETCH(int, mode);
        ZelkScriptedRequester scripted;
        // No row expects 5, so a matching mode at the end must have been written by the screen.
        // The 0 from init() would let the billing row pass even if nothing was set.
        ETCustomer::instance()->setShippingMode(5);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenShippingAddress(&wizard, nullptr, true);
        wizard.addScreen(screen);
        // Showing the page fetches the lab's address and fills the fields, whichever delivery
        // choice is on.
        QVERIFY(screen->atShow());
        QCOMPARE(shippingTestEdit(screen, "shiplastname")->text(), QStringLiteral("Neu"));
        QCOMPARE(shippingTestEdit(screen, "shipstreet")->text(), QStringLiteral("Neuweg 3"));
        // For the billing row this changes nothing: the button is already off and the billing
        // choice stays on.
        screen->otherAddressButton()->setChecked(other);
        // An empty street in the data means that the field is left as the lab filled it.
        if (!street.isEmpty())
            shippingTestEdit(screen, "shipstreet")->setText(street);
        QVERIFY(screen->atNext());
        QCOMPARE(ETCustomer::instance()->shippingMode(), mode);
        // The customer ends up with the street in every row, also with the billing choice, where
        // the mode alone says that it is not used.
        QCOMPARE(ETCustomer::instance()->value(QStringLiteral("shipstreet")),
                 street.isEmpty() ? QStringLiteral("Neuweg 3") : street);
        QVERIFY(scripted.errors().isEmpty());
    }

    void failingAddressInfoHidesThePage()
    {
        ZelkScriptedRequester scripted;
        lab().setXtciRoute("addressinfo_request", ZelkHttpServer::Reply {500, "kaputt"});
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenShippingAddress(&wizard, nullptr, true);
        wizard.addScreen(screen);
        // The answer must be waiting before atShow() runs, since the error is raised inside that
        // call.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        // A false result from atShow() is the screen's way of refusing to be shown.
        QVERIFY(!screen->atShow());
        QVERIFY(scripted.errors().isEmpty());
    }

    void modifyOffKeepsTheMode()
    {
        QVERIFY(AddressTest::useCustomerConfig(m_resources, "<modify enabled=\"no\"/>"));
        // Mode 2 differs from what leaving the page would normally set in either step below: 0
        // with the billing choice, and 1 with an edited address.
        ETCustomer::instance()->setShippingMode(2);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenShippingAddress(&wizard, nullptr, true);
        wizard.addScreen(screen);
        QVERIFY(screen->atNext());
        QCOMPARE(ETCustomer::instance()->shippingMode(), 2);
        screen->otherAddressButton()->setChecked(true);
        shippingTestEdit(screen, "shipstreet")->setText(QStringLiteral("Umweg 7"));
        QVERIFY(screen->atNext());
        QCOMPARE(ETCustomer::instance()->shippingMode(), 2);
        // With "modify" off the typed street is not taken over into the customer either, so the
        // value is still the empty one from init().
        QVERIFY(ETCustomer::instance()->value(QStringLiteral("shipstreet")).isEmpty());
    }

    void bankApplies_data()
    {
        QTest::addColumn<bool>("cd");
        QTest::addColumn<bool>("orderBranch");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<bool>("applies");
        // Pay method 12 is needed in any case, plus either a CD order or a logged-in order. The
        // third row has the login but the wrong pay method, the fourth the right pay method but
        // neither way of ordering.
        QTest::newRow("CD, 12") << true << false << 12 << true;
        QTest::newRow("logged in, 12") << false << true << 12 << true;
        QTest::newRow("logged in, 10") << false << true << 10 << false;
        QTest::newRow("neither, 12") << false << false << 12 << false;
    }
    void bankApplies()
    {
        QFETCH(bool, cd);
        QFETCH(bool, orderBranch);
        QFETCH(int, payMethod);
        QFETCH(bool, applies);
        ETOrderGroup::instance()->setPayMethod(payMethod);
        ETOrderWizard wizard;
        wizard.setCDOrder(cd);
        // One column drives both the login path and the order branch, so "logged in" in the row
        // names stands for the two together.
        wizard.setLoginPath(orderBranch);
        wizard.setOrderBranch(orderBranch);
        auto* screen = new ETWizardScreenBankAccountExternal(&wizard, nullptr);
        wizard.addScreen(screen);
        QCOMPARE(screen->appropriate(), applies);
    }

    void bankOwnerNotice_data()
    {
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<bool>("notice");
        QTest::newRow("not configured") << QByteArray() << false;
        QTest::newRow("configured") << QByteArray("<bankaccountOwnerHasToBeCustomer enabled=\"yes\"/>") << true;
    }
    void bankOwnerNotice()
    {
        QFETCH(QByteArray, defaults);
        QFETCH(bool, notice);
        // Installed before the screen is built, because the labels are searched without showing
        // the page first.
        QVERIFY(WizardTest::useDefaults(m_resources, defaults));
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenBankAccountExternal(&wizard, nullptr);
        wizard.addScreen(screen);
        bool found = false;
        // The notice is looked up by its complete text among all labels of the page, and one match
        // is enough. Changing its wording or its <qt> wrapping therefore breaks the configured
        // row.
        for (QLabel* label : screen->widget()->findChildren<QLabel*>())
            found = found || label->text() == QStringLiteral("<qt>Der Kontoinhaber muss der Auftraggeber sein.</qt>");
        QCOMPARE(found, notice);
    }

    // The billing address as it is when the page is shown; the account
    // number needs five to ten digits; bank data stays in memory.
    void bankAccount()
    {
        // Set before atShow(), which builds the address label from the customer's current values.
        ETCustomer* customer = ETCustomer::instance();
        customer->setValue(QStringLiteral("street"), QStringLiteral("Hauptstr. 1"));
        customer->setValue(QStringLiteral("zip"), QStringLiteral("12345"));
        customer->setValue(QStringLiteral("city"), QStringLiteral("Ort"));
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenBankAccountExternal(&wizard, nullptr);
        wizard.addScreen(screen);
        QVERIFY(screen->atShow());
        QCOMPARE(screen->addressLabel()->text(),
                 QStringLiteral("<qt><b>Ihre Adresse lautet:</b><br>Hauptstr. 1<br>12345 Ort</qt>"));
        QCOMPARE(AddressTest::fieldCell(*screen, QStringLiteral("accountowner")), QPoint(1, 1));
        QCOMPARE(AddressTest::fieldCell(*screen, QStringLiteral("account")), QPoint(2, 1));

        shippingTestEdit(screen, "accountowner")->setText(QStringLiteral("Max Muster"));
        // setText() also puts in text that the field's validator rejects, so the short number
        // really reaches the field and checkIntegrity() has to refuse it. Four digits fail, and
        // five, the lower limit, pass; the upper limit is not tried here.
        shippingTestEdit(screen, "account")->setText(QStringLiteral("1234"));
        QVERIFY(!screen->checkIntegrity());
        shippingTestEdit(screen, "account")->setText(QStringLiteral("12345"));
        QVERIFY(screen->checkIntegrity());
        // Leaving the page copies the two fields into the customer, where the next lines find
        // them.
        QVERIFY(screen->atNext());
        QCOMPARE(customer->value(QStringLiteral("account")), QStringLiteral("12345"));
        QCOMPARE(customer->value(QStringLiteral("accountowner")), QStringLiteral("Max Muster"));
        // An explicit save, so that the checks below mean something: the values are held in memory
        // at this point, and saving must still leave both keys out of the settings.
        customer->save();
        QCOMPARE(AddressTest::stored(QStringLiteral("customer_data/account")), QStringLiteral("<none>"));
        QCOMPARE(AddressTest::stored(QStringLiteral("customer_data/accountowner")), QStringLiteral("<none>"));

        // A street with markup is shown as text.
        customer->setValue(QStringLiteral("street"), QStringLiteral("<i>Weg</i> & Co"));
        // Showing the page again rebuilds the label from the changed street. The label holds rich
        // text, so without escaping the <i> would turn into italics and vanish from the address;
        // "<i>" has to arrive as "&lt;i&gt;" and "&" as "&amp;".
        QVERIFY(screen->atShow());
        QVERIFY(screen->addressLabel()->text().contains(QStringLiteral("&lt;i&gt;Weg&lt;/i&gt; &amp; Co")));
    }
};

ZELK_TEST_MAIN(TestWizardScreenShippingAddress)
#include "tst_wizardscreenshippingaddress.moc"
