// The address screen: where its fields sit in both layouts, with extras
// (CD-burn path), with the login-data box, with the contact e-mail of the
// sign-on options, and not editable; whether it applies; fetching the
// address from the test's lab ("userinfo") and sending changes back
// ("userchange"), a failing lab, "modify" off, and on the CD-burn path the
// record kept on this computer with the save box and the recent addresses.
#include "AddressTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETAddressManager.h"
#include "ETCustomer.h"
#include "ETOrderWizard.h"
#include "ETSecretStore.h"
#include "ETWizardScreenAddress.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// With this element the contact e-mail field is built on a page without extras; layout_data()
// shows that the extras keep it away.
const QByteArray addressTestContactEmail = "<sign_on_options useradd_strategy=\"contact_email\"/>";
const QByteArray addressTestPartnerLogin = "<sign_on_options connect_strategy=\"quandis-vso\"/>";
// Makes atNext() pass without keeping or sending anything, see modifyOff().
const QByteArray addressTestModifyOff = "<modify enabled=\"no\"/>";

QLineEdit* addressTestEdit(ETWizardScreen* screen, const char* key)
{
    // A key such as "street" leads to the field "streetEdit". The result is null for a field the
    // layout does not have, so callers use it only for fields they know to be there.
    return screen->widget()->findChild<QLineEdit*>(QString::fromLatin1(key) + QStringLiteral("Edit"));
}

} // namespace

// The tests call atShow() and atNext() directly instead of clicking through a shown wizard,
// because the return values are what they check: whether the page may appear and whether the user
// may leave it. One lab and one customer record serve all of them; init() resets the configuration
// and clears the lab and the stored customer before each.
class TestWizardScreenAddress : public QObject
{
    Q_OBJECT

    QString m_resources;
    ZelkTestLab m_labs;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    // Counts since the last init(), which clears the lab; a test that sends in several steps
    // compares the running total.
    int sent(const QByteArray& root)
    {
        int count = 0;
        for (const ZelkHttpServer::Request& request : lab().requests())
            count += request.root == root ? 1 : 0;
        return count;
    }

    QByteArray lastBody(const QByteArray& root)
    {
        // Each later match overwrites the earlier one, so the newest request wins; the body is
        // empty if none was sent.
        QByteArray body;
        for (const ZelkHttpServer::Request& request : lab().requests()) {
            if (request.root == root)
                body = request.body;
        }
        return body;
    }

    bool configure(bool british, const QByteArray& customerElements)
    {
        // Both parts are set in one call, so a setting of an earlier row cannot survive:
        // configure(false, QByteArray()) is the plain state. If the first part fails, the second
        // is not tried and the result is false.
        return WizardTest::useDefaults(m_resources, british ? "<country>7</country>" : "")
            && AddressTest::useCustomerConfig(m_resources, customerElements);
    }

private slots:
    void initTestCase()
    {
        m_resources = WizardTest::setUpFormResources();
        QVERIFY(!m_resources.isEmpty());
        if (!m_labs.start(m_resources))
            QSKIP("no openssl command or no TLS backend");
        QVERIFY(configure(false, QByteArray()));
        ETCustomer::installAccess();
        ETSecretStore::instance()->useMemoryBackend();
    }

    void init()
    {
        m_labs.clear();
        QVERIFY(configure(false, QByteArray()));
        AddressTest::clearStoredCustomer();
    }

    void layout_data()
    {
        QTest::addColumn<bool>("british");
        QTest::addColumn<bool>("extras");
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<QString>("key");
        // The cell is row and column, held as x and y of the point: zip at (8, 1) and city at (8,
        // 4) share row 8. The point (-1, -1) means that the page has no such field.
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("other: salutation") << false << false << QByteArray() << "salutation" << QPoint(2, 1);
        QTest::newRow("other: last name") << false << false << QByteArray() << "lastname" << QPoint(3, 4);
        QTest::newRow("other: district") << false << false << QByteArray() << "city_part" << QPoint(6, 1);
        QTest::newRow("other: zip") << false << false << QByteArray() << "zip" << QPoint(8, 1);
        QTest::newRow("other: city after the zip") << false << false << QByteArray() << "city" << QPoint(8, 4);
        QTest::newRow("other: country") << false << false << QByteArray() << "country" << QPoint(7, 1);
        QTest::newRow("other: state") << false << false << QByteArray() << "state_province" << QPoint(7, 4);
        QTest::newRow("other: phone") << false << false << QByteArray() << "phone" << QPoint(9, 4);
        // The British layout turns city and zip round and moves them up: city in column 1 and zip
        // in column 4 of row 6, where the other layout has zip before city in row 8. The country
        // takes the place that the state has in the other layout, (7, 4).
        QTest::newRow("British: district") << true << false << QByteArray() << "city_part" << QPoint(5, 4);
        QTest::newRow("British: city") << true << false << QByteArray() << "city" << QPoint(6, 1);
        QTest::newRow("British: zip") << true << false << QByteArray() << "zip" << QPoint(6, 4);
        QTest::newRow("British: country") << true << false << QByteArray() << "country" << QPoint(7, 4);
        QTest::newRow("British: no state") << true << false << QByteArray() << "state_province" << QPoint(-1, -1);
        QTest::newRow("extras: e-mail") << false << true << QByteArray() << "email" << QPoint(10, 1);
        QTest::newRow("extras: coupon") << false << true << QByteArray() << "pseudo_coupon" << QPoint(15, 1);
        // The same option is tried with extras here and without them in "registration by contact
        // e-mail". The extras bring their own e-mail field in row 10, and the contact field in row
        // 11 is left out.
        QTest::newRow("extras: no contact e-mail")
            << false << true << addressTestContactEmail << "contact_email" << QPoint(-1, -1);
        QTest::newRow("no extras: no e-mail") << false << false << QByteArray() << "email" << QPoint(-1, -1);
        QTest::newRow("registration by contact e-mail")
            << false << false << addressTestContactEmail << "contact_email" << QPoint(11, 1);
        QTest::newRow("partner login") << false << false << addressTestPartnerLogin << "contact_email" << QPoint(11, 1);
        QTest::newRow("plain login: no contact e-mail")
            << false << false << QByteArray() << "contact_email" << QPoint(-1, -1);
    }
    void layout()
    {
        QFETCH(bool, british);
        QFETCH(bool, extras);
        QFETCH(QByteArray, options);
        QFETCH(QString, key);
        QFETCH(QPoint, cell);
        // The configuration must stand before the screen is constructed, since the fields are
        // built from it.
        QVERIFY(configure(british, options));
        ETOrderWizard wizard;
        // The last three arguments switch the extras, the login-data box and editing, in this
        // order.
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, extras, false, true);
        wizard.addScreen(screen);
        QCOMPARE(AddressTest::fieldCell(*screen, key), cell);
    }

    void extras()
    {
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, true, false, true);
        wizard.addScreen(screen);
        QGridLayout* grid = screen->layout();
        QVERIFY(screen->saveDataBox());
        // The box sits in a container of its own, and that container is what the grid holds; hence
        // the look at the parent. The login-data box in the next test lies in the grid directly.
        QCOMPARE(AddressTest::cellOf(grid, screen->saveDataBox()->parentWidget()), QPoint(12, 1));
        QCOMPARE(screen->recentAddressesButton()->text(), QStringLiteral("zuletzt gespeicherte Adressen..."));
        QCOMPARE(AddressTest::cellOf(grid, screen->recentAddressesButton()), QPoint(1, 4));
        QWidget* newsLetter = screen->widget()->findChild<QWidget*>(QStringLiteral("accept_news_letterEdit"));
        QVERIFY(newsLetter);
        // Row 13 here, but row 12 on the page with the login-data box, which takes row 13 itself.
        QCOMPARE(AddressTest::cellOf(grid, newsLetter->parentWidget()), QPoint(13, 1));
        QVERIFY(!screen->loginDataBox());
    }

    void loginDataBox_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("box");
        QTest::newRow("editing allowed") << QByteArray() << true;
        QTest::newRow("editing off") << QByteArray("<user_data logindata_editing=\"no\"/>") << false;
    }
    void loginDataBox()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, box);
        QVERIFY(configure(false, config));
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, false, true, true);
        wizard.addScreen(screen);
        QCOMPARE(screen->loginDataBox() != nullptr, box);
        QWidget* newsLetter = screen->widget()->findChild<QWidget*>(QStringLiteral("accept_news_letterEdit"));
        // The newsletter box comes and goes with the login-data box: with editing off neither is
        // built.
        QCOMPARE(newsLetter != nullptr, box);
        if (box) {
            // The leading blank belongs to the text.
            QCOMPARE(screen->loginDataBox()->text(), QStringLiteral(" Ich möchte meine Login-Daten ändern"));
            QCOMPARE(AddressTest::cellOf(screen->layout(), screen->loginDataBox()), QPoint(13, 1));
            QCOMPARE(AddressTest::cellOf(screen->layout(), newsLetter->parentWidget()), QPoint(12, 1));
        }
        QVERIFY(!screen->saveDataBox());
        QVERIFY(!screen->recentAddressesButton());
    }

    void notEditable()
    {
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, false, false, false);
        wizard.addScreen(screen);
        QLabel* notice = nullptr;
        // Goes through all descendants, not just direct children. The notice is the one widget
        // that may stay enabled, and it is recognised by its text.
        for (QWidget* child : screen->widget()->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(child);
            if (label && label->text() == QStringLiteral("Die Daten können Sie bei unserem zentralen Service im Web ändern"))
                notice = label;
            else
                QVERIFY2(!child->isEnabled(), qPrintable(child->objectName()));
        }
        // Without this a page lacking the notice would pass, as long as everything on it is
        // disabled.
        QVERIFY(notice);
        QCOMPARE(AddressTest::cellOf(screen->layout(), notice), QPoint(0, 2));

        // An editable page has no such notice.
        auto* editable = new ETWizardScreenAddress(&wizard, nullptr, false, false, true);
        wizard.addScreen(editable);
        QVERIFY(!editable->widget()->findChild<QLabel*>(QStringLiteral("notEditableNotice")));
        QVERIFY(addressTestEdit(editable, "street")->isEnabled());
    }

    void appropriate_data()
    {
        QTest::addColumn<bool>("forgotten");
        QTest::addColumn<bool>("newUser");
        QTest::addColumn<bool>("applies");
        // Each of the two flags is enough to keep the page away. In the row "new user" the order
        // branch is on, so it is the new user alone that rules the page out.
        QTest::newRow("logged in") << false << false << true;
        QTest::newRow("password forgotten") << true << false << false;
        QTest::newRow("new user") << false << true << false;
    }
    void appropriate()
    {
        QFETCH(bool, forgotten);
        QFETCH(bool, newUser);
        QFETCH(bool, applies);
        ETOrderWizard wizard;
        wizard.setLoginPath(true);
        wizard.setPasswordForgotten(forgotten);
        wizard.setOrderBranch(!forgotten);
        wizard.setNewUser(newUser);
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, false, true, true);
        wizard.addScreen(screen);
        QCOMPARE(screen->appropriate(), applies);
    }

    // A logged-in customer: the lab's address fills the page; unchanged, no
    // "userchange" goes out; changed, it does and carries the change.
    void orderBranch()
    {
        ZelkScriptedRequester scripted;
        // State and phone are appended to the content read from the file, and the phone check
        // below reads one of them back.
        lab().setXtciRoute("userinfo_request",
                           ZelkLabXtci::reply("userinfo_request", 0,
                                              AddressTest::replyContent("userinfo.xml")
                                                  + "<state_province>BY</state_province><phone>030 1234</phone>",
                                              {}));
        lab().setXtciRoute("userchange_request", ZelkLabXtci::reply("userchange_request", 0, {}, {}));
        ETOrderWizard wizard;
        wizard.setLoginPath(true);
        wizard.setOrderBranch(true);
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, false, true, true);
        wizard.addScreen(screen);
        QVERIFY(screen->atShow());
        QCOMPARE(sent("userinfo_request"), 1);
        QCOMPARE(addressTestEdit(screen, "lastname")->text(), QStringLiteral("Muster"));
        QCOMPARE(addressTestEdit(screen, "street")->text(), QStringLiteral("Hauptstr. 1"));
        QCOMPARE(addressTestEdit(screen, "phone")->text(), QStringLiteral("030 1234"));

        // The fields still equal what the lab delivered, so leaving succeeds without a request.
        QVERIFY(screen->atNext());
        QCOMPARE(sent("userchange_request"), 0);

        addressTestEdit(screen, "street")->setText(QStringLiteral("Neuweg 5"));
        // The new street goes to the lab and into the record in memory. The store on this computer
        // stays without it, which stored() reports with its text for a missing entry.
        QVERIFY(screen->atNext());
        QCOMPARE(sent("userchange_request"), 1);
        QVERIFY(lastBody("userchange_request").contains("Neuweg 5"));
        QCOMPARE(ETCustomer::instance()->value(QStringLiteral("street")), QStringLiteral("Neuweg 5"));
        // Nothing of it reaches the store without the save box.
        QCOMPARE(AddressTest::stored(QStringLiteral("customer_data/street")), QStringLiteral("<none>"));
        QVERIFY(scripted.errors().isEmpty());
    }

    // A failing lab (retry declined) keeps the page hidden, or keeps the
    // user on it.
    void failingLab()
    {
        ZelkScriptedRequester scripted;
        ETOrderWizard wizard;
        wizard.setLoginPath(true);
        wizard.setOrderBranch(true);
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, false, true, true);
        wizard.addScreen(screen);

        lab().setXtciRoute("userinfo_request", ZelkHttpServer::Reply {500, "kaputt"});
        // The answer is queued before atShow(), because the question about a retry comes up inside
        // that call. Escape declines, so one request is all the lab sees.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(!screen->atShow());
        QCOMPARE(sent("userinfo_request"), 1);

        lab().setXtciRoute("userchange_request", ZelkHttpServer::Reply {500, "kaputt"});
        // An edit is needed to reach the failure: an unchanged page would send nothing and let the
        // user on.
        addressTestEdit(screen, "street")->setText(QStringLiteral("Anderswo 9"));
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(!screen->atNext());
        QCOMPARE(sent("userchange_request"), 1);
        QVERIFY(scripted.errors().isEmpty());
    }

    // "modify" off: on at once, nothing kept or sent, even after an edit.
    void modifyOff()
    {
        QVERIFY(configure(false, addressTestModifyOff));
        ETCustomer::instance()->setValue(QStringLiteral("street"), QStringLiteral("Bleibt 1"));
        ETOrderWizard wizard;
        wizard.setLoginPath(true);
        wizard.setOrderBranch(true);
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, false, true, true);
        wizard.addScreen(screen);
        // The field now differs from the record, and still atNext() returns true, leaves the
        // record at "Bleibt 1" and sends nothing.
        addressTestEdit(screen, "street")->setText(QStringLiteral("Geändert 2"));
        QVERIFY(screen->atNext());
        QCOMPARE(ETCustomer::instance()->value(QStringLiteral("street")), QStringLiteral("Bleibt 1"));
        QCOMPARE(sent("userchange_request"), 0);
    }

    // The CD-burn path: the record comes from the store and ticks the save
    // box; unticked, a change stays in memory; ticked, it goes to the store
    // and the earlier address into the recent list.
    void cdPath()
    {
        // Written before atShow(), which is where the page takes its values from the store.
        AddressTest::store(QStringLiteral("customer_data/lastname"), QStringLiteral("Gespeichert"));
        AddressTest::store(QStringLiteral("customer_data/street"), QStringLiteral("Altweg 1"));
        ETOrderWizard wizard;
        wizard.setCDOrder(true);
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, true, false, true);
        wizard.addScreen(screen);
        QVERIFY(screen->atShow());
        QCOMPARE(addressTestEdit(screen, "lastname")->text(), QStringLiteral("Gespeichert"));
        QVERIFY(screen->saveDataBox()->isChecked());

        screen->saveDataBox()->setChecked(false);
        addressTestEdit(screen, "street")->setText(QStringLiteral("Nurimspeicher 2"));
        QVERIFY(screen->atNext());
        QCOMPARE(ETCustomer::instance()->value(QStringLiteral("street")), QStringLiteral("Nurimspeicher 2"));
        // Memory and store now differ on the street: Nurimspeicher 2 in the record, Altweg 1 in
        // the store.
        QCOMPARE(AddressTest::stored(QStringLiteral("customer_data/street")), QStringLiteral("Altweg 1"));

        screen->saveDataBox()->setChecked(true);
        // Two saves are needed to see the recent list at work. The first writes Erst, together
        // with the street that was so far only in memory; the second writes Zweit and moves Erst
        // to the recent list, where entry 0 is the address replaced last.
        addressTestEdit(screen, "lastname")->setText(QStringLiteral("Erst"));
        QVERIFY(screen->atNext());
        addressTestEdit(screen, "lastname")->setText(QStringLiteral("Zweit"));
        QVERIFY(screen->atNext());
        QCOMPARE(AddressTest::stored(QStringLiteral("customer_data/lastname")), QStringLiteral("Zweit"));
        QCOMPARE(AddressTest::stored(QStringLiteral("customer_data/street")), QStringLiteral("Nurimspeicher 2"));
        QCOMPARE(AddressTest::stored(QStringLiteral("customer_data/0.lastname")), QStringLiteral("Erst"));
        QCOMPARE(sent("userchange_request"), 0);

        // Shown again, the page offers the recent addresses.
        QVERIFY(screen->atShow());
        // isHidden() instead of isVisible(): the wizard is not shown in this test, so isVisible()
        // would be false for every child, while isHidden() tells whether the button itself was
        // hidden.
        QVERIFY(!screen->recentAddressesButton()->isHidden());
    }

    // Neither logged in nor on the CD-burn path: a warning, the fields are
    // filled all the same, and going on answers the CD flag.
    void inappropriatePath()
    {
        ETCustomer::instance()->setValue(QStringLiteral("city"), QStringLiteral("Irgendwo"));
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenAddress(&wizard, nullptr, false, false, true);
        wizard.addScreen(screen);
        // Has to be registered before the call that warns. The test fails if the message does not
        // come.
        QTest::ignoreMessage(QtWarningMsg, "ETWizardScreenAddress::atShow() for inappropriate screen");
        QVERIFY(screen->atShow());
        QCOMPARE(addressTestEdit(screen, "city")->text(), QStringLiteral("Irgendwo"));
        addressTestEdit(screen, "city")->setText(QStringLiteral("Anderswo"));
        // The CD flag was never set, so the answer is false; the edit is not sent to the lab
        // either.
        QVERIFY(!screen->atNext());
        QCOMPARE(sent("userchange_request"), 0);
    }
};

ZELK_TEST_MAIN(TestWizardScreenAddress)
#include "tst_wizardscreenaddress.moc"
