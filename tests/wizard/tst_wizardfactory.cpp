// The order paths: which screens the wizard factory puts into the wizard
// for the cart's order way, the customer configuration, the password
// recovery and the shipping-address flag; the wizards' titles and state;
// and what the factory refuses.
#include "WizardTestSupport.h"
#include "ZelkTest.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETCustomer.h"
#include "ETCustomerConfig.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETWizardFactoryApplication.h"
#include "ETWizardScreen.h"
#include "ETWizardScreenAddress.h"
#include "ETWizardScreenChangePassword.h"

#include <QCheckBox>
#include <QFile>

#include <memory>

namespace {

// Expected screens are compared as ordered lists, so the rows below build them by joining such
// pieces in wizard order. This one opens the rows with modify on, apart from the CD burnt here.
const QStringList wizardFactoryAccountHead{QStringLiteral("Login"), QStringLiteral("Address"),
                                           QStringLiteral("Registration")};
// Seven screens between the account part and the order itself. Rows take StoreSelection out for
// delivery by mail and ShippingAddress out when the appearance flag is off.
const QStringList wizardFactoryPaymentRow{QStringLiteral("Payment"), QStringLiteral("BankAccountExternal"),
                                          QStringLiteral("StoreSelection"), QStringLiteral("LoyaltyPartner"),
                                          QStringLiteral("ShippingAddress"), QStringLiteral("SelectKeyAccount"),
                                          QStringLiteral("AGB")};

// The screens of a wizard by their class names without "ETWizardScreen".
QStringList wizardFactoryScreens(const ETOrderWizard& wizard)
{
    QStringList names;
    // The meta object gives the class of the object itself, not of the pointer, so a screen class
    // needs its own Q_OBJECT or it would report its base class. ETWizardScreenAddress becomes
    // "Address".
    for (ETWizardScreen* screen : wizard.screens())
        names << QString::fromLatin1(screen->metaObject()->className()).remove(QStringLiteral("ETWizardScreen"));
    return names;
}

// The list is taken by value, so the shared constants stay as they are. A name that is not in the
// list leaves the result unchanged.
QStringList wizardFactoryWithout(QStringList names, const QString& name)
{
    names.removeAll(name);
    return names;
}

} // namespace

// Runs the factory against a private copy of the demo resources. The inputs live in files and
// singletons rather than in arguments: the helpers rewrite customer configuration and appearance,
// ETOrderGroup holds the order way, and createWizard() comes after them. A new test therefore has
// to set whatever its path depends on, except the order way, which cleanup() puts back to online.
class TestWizardFactory : public QObject
{
    Q_OBJECT

    QString m_resources;
    // The text of appearance.xml as initTestCase() found it. useShippingAddress() starts from it,
    // so a "no" written for one row does not carry over to the next.
    QByteArray m_appearance;

    void useCustomer(bool modify, const QString& passwordStrategy)
    {
        // Null and empty differ here: a null strategy leaves the attribute out, which is the
        // "strategy missing" case, while an empty string would write password_strategy with an
        // empty value.
        const QByteArray strategy
            = passwordStrategy.isNull() ? QByteArray() : " password_strategy=\"" + passwordStrategy.toUtf8() + "\"";
        QVERIFY(WizardTest::useCustomerConfig(m_resources, "<customerconfig><sign_on_options" + strategy
                                                               + "/><modify enabled=\"" + (modify ? "yes" : "no")
                                                               + "\"/></customerconfig>"));
    }
    // Rewrites the file, then reloads the singleton, which may still hold the values of the
    // previous row. The closing comparison proves that the flag really arrived. As in
    // useCustomer(), a failed check returns from the helper, not from the calling test.
    void useShippingAddress(bool on)
    {
        QByteArray appearance = m_appearance;
        if (!on)
            appearance.replace("enableAlternativeShippingAddress=\"yes\"", "enableAlternativeShippingAddress=\"no\"");
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"), appearance));
        ETAppearanceConfig::instance()->load();
        QCOMPARE(ETAppearanceConfig::instance()->enableAlternativeShippingAddress(), on);
    }

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        m_appearance = ZelkTest::readFile(m_resources + QStringLiteral("/appearance.xml"));
        // The replacement in useShippingAddress() does nothing when this exact text is absent, so
        // its presence is checked once up front.
        QVERIFY(m_appearance.contains("enableAlternativeShippingAddress=\"yes\""));
    }

    // Runs after each test function and each data row. Input source 0 with delivery 0 is the
    // online order, which the tests that set no order way rely on.
    void cleanup() { ETOrderGroup::instance()->setOrderWay(0, 0); }

    void thePathsHoldTheirScreens_data()
    {
        // Input source 0 is the online order and 1 the CD; delivery 1 is by mail. With the CD,
        // delivery 0 means that it is burnt here.
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("passwordStrategy");
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("delivery");
        QTest::addColumn<bool>("shipping");
        QTest::addColumn<QStringList>("screens");
        const QStringList security{QStringLiteral("SecurityQuestion"), QStringLiteral("SecurityQuestionInfo")};
        const QStringList online{QStringLiteral("ProcessOrder"), QStringLiteral("NetFinal")};
        // The longest path: 3 account screens, 2 for the security question, ChangePassword, 7
        // around payment and 2 for the online order make 15.
        const QStringList account = wizardFactoryAccountHead + security + QStringList{QStringLiteral("ChangePassword")}
            + wizardFactoryPaymentRow + online;
        QTest::newRow("online, strategy missing") << true << QString() << 0 << 0 << true << account;
        // A word the configuration does not know must give the same path as no word at all, the
        // one with the security question.
        QTest::newRow("online, unknown word") << true << QStringLiteral("ask_me") << 0 << 0 << true << account;
        QTest::newRow("online, just_press_button")
            << true << QStringLiteral("just_press_button") << 0 << 0 << true
            << wizardFactoryAccountHead + QStringList{QStringLiteral("SendNewPassword"), QStringLiteral("ChangePassword")}
                + wizardFactoryPaymentRow + online;
        const QStringList withoutRecovery
            = wizardFactoryAccountHead + QStringList{QStringLiteral("ChangePassword")} + wizardFactoryPaymentRow + online;
        // Four strategies share one list, in which no recovery screen stands before
        // ChangePassword. newRow() copies the row name, so the temporary byte array may go away.
        for (const char* word : {"none", "send_email", "goto_url", "contact_email"})
            QTest::newRow((QByteArray("online, ") + word).constData()) << true << QString::fromLatin1(word) << 0 << 0 << true
                                                         << withoutRecovery;
        // With modify off, Registration and ChangePassword are gone, and so are the security
        // screens, although the strategy is missing here too. That leaves 2 + 7 + 2 = 11 screens.
        const QStringList simple
            = QStringList{QStringLiteral("Login"), QStringLiteral("Address")} + wizardFactoryPaymentRow + online;
        QTest::newRow("online, simple login") << false << QString() << 0 << 0 << true << simple;
        QTest::newRow("online, by mail") << false << QString() << 0 << 1 << true
                                         << wizardFactoryWithout(simple, QStringLiteral("StoreSelection"));
        QTest::newRow("online, no shipping address") << false << QString() << 0 << 0 << false
                                                     << wizardFactoryWithout(simple, QStringLiteral("ShippingAddress"));
        // The CD by mail keeps login and payment like an online order, but gets BurnParameter
        // before ProcessOrder and CDMailOrderBurn between it and NetFinal.
        QTest::newRow("CD by mail")
            << true << QStringLiteral("none") << 1 << 1 << true
            << wizardFactoryAccountHead + QStringList{QStringLiteral("ChangePassword")}
                + wizardFactoryWithout(wizardFactoryPaymentRow, QStringLiteral("StoreSelection"))
                + QStringList{QStringLiteral("BurnParameter"), QStringLiteral("ProcessOrder"),
                              QStringLiteral("CDMailOrderBurn"), QStringLiteral("NetFinal")};
        // Burning here needs neither login nor payment, so four screens remain even with modify on
        // and the strategy missing.
        QTest::newRow("CD burnt here")
            << true << QString() << 1 << 0 << true
            << QStringList{QStringLiteral("Address"), QStringLiteral("BurnParameter"), QStringLiteral("ProcessOrder"),
                           QStringLiteral("CDFinal")};
    }
    void thePathsHoldTheirScreens()
    {
        QFETCH(bool, modify);
        QFETCH(QString, passwordStrategy);
        QFETCH(int, inputSource);
        QFETCH(int, delivery);
        QFETCH(bool, shipping);
        QFETCH(QStringList, screens);
        useCustomer(modify, passwordStrategy);
        useShippingAddress(shipping);
        ETOrderGroup::instance()->setOrderWay(inputSource, delivery);
        ETWizardFactoryApplication factory;
        // The factory hands over a bare pointer, and the test takes ownership of the wizard.
        std::unique_ptr<ETOrderWizard> wizard(factory.createWizard());
        QVERIFY(wizard);
        QCOMPARE(wizardFactoryScreens(*wizard), screens);

        const bool online = inputSource == 0;
        const bool burnHere = inputSource == 1 && delivery == 0;
        QCOMPARE(wizard->windowTitle(), online ? QStringLiteral("Assistent für die Onlinebestellung")
                                               : QStringLiteral("Assistent für die CD-Bestellung"));
        // Two truth values are compared, so a CD wizard fails as well if its minimum height is
        // 700.
        QCOMPARE(wizard->minimumHeight() == 700, online);
        QCOMPARE(wizard->updateCheckAfterAccept(), !burnHere);
        QCOMPARE(wizard->isLoginPath(), !burnHere);
        // The CD by mail does not count as a CD order here: it takes the login path and asks for
        // the update check, just like an online order.
        QCOMPARE(wizard->isCDOrder(), burnHere);
        QVERIFY(wizard->isFinishEnabled(wizard->page(wizard->pageCount() - 1)));
        // Only the page after the processing of a CD by mail has no way back.
        for (ETWizardScreen* screen : wizard->screens()) {
            // The Latin-1 wrapper makes this a comparison of the text; two bare char pointers
            // would compare addresses.
            const bool noWayBack = QLatin1String(screen->metaObject()->className()) == "ETWizardScreenCDMailOrderBurn";
            QVERIFY2(wizard->isBackEnabled(screen->widget()) != noWayBack, screen->metaObject()->className());
        }
    }

    void theLoginDataBoxSwitchesThePasswordChange()
    {
        useCustomer(true, QStringLiteral("none"));
        useShippingAddress(true);
        ETWizardFactoryApplication factory;
        std::unique_ptr<ETOrderWizard> wizard(factory.createWizard());
        QVERIFY(wizard);
        wizard->setOrderBranch(true);
        // With strategy "none" the list starts Login, Address, Registration, ChangePassword, hence
        // the positions 1 and 3. If the order changes, the casts give null and the check below
        // stops the test.
        auto* address = qobject_cast<ETWizardScreenAddress*>(wizard->screens().at(1));
        auto* change = qobject_cast<ETWizardScreenChangePassword*>(wizard->screens().at(3));
        QVERIFY(address && change);
        QCheckBox* loginData = address->loginDataBox();
        QVERIFY(loginData);
        loginData->setChecked(false);
        QVERIFY(!change->appropriate());
        loginData->setChecked(true);
        QVERIFY(change->appropriate());
        // Switching off a second time shows that the screen follows the box in both directions and
        // does not keep the first tick.
        loginData->setChecked(false);
        QVERIFY(!change->appropriate());
    }

    void anEarlierWizardNoLongerHearsTheCustomerRecord()
    {
        useCustomer(true, QString());
        ETWizardFactoryApplication factory;
        std::unique_ptr<ETOrderWizard> first(factory.createWizard());
        QVERIFY(first);
        int heard = 0;
        // The listener belongs to neither wizard. That heard stays at 1 after the second
        // createWizard() shows that the factory drops connections to countryChanged which it did
        // not make itself, even while the first wizard still exists.
        QObject listener;
        connect(ETCustomer::instance(), &ETCustomer::countryChanged, &listener, [&heard] { ++heard; });
        emit ETCustomer::instance()->countryChanged(QStringLiteral("Deutschland"));
        QCOMPARE(heard, 1);
        std::unique_ptr<ETOrderWizard> second(factory.createWizard());
        QVERIFY(second);
        emit ETCustomer::instance()->countryChanged(QStringLiteral("Österreich"));
        QCOMPARE(heard, 1);
    }

    void anUnknownInputSourceGetsNoWizard()
    {
        // 2 is neither the online order nor the CD. The recorder has to exist before
        // createWizard() to catch the message, which must come exactly once along with the null
        // result.
        ETOrderGroup::instance()->setInputSource(2);
        ZelkTest::MessageRecorder recorder;
        ETWizardFactoryApplication factory;
        QVERIFY(!factory.createWizard());
        QCOMPARE(recorder.count(QStringLiteral("unknown ETInputSource in ETOrderTable")), 1);
    }
};

ZELK_TEST_MAIN(TestWizardFactory)
#include "tst_wizardfactory.moc"
