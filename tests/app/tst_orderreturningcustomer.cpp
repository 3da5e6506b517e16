// Two orders of one customer, offscreen, against the local lab: a photo
// book and a desk calendar (two orders of two key accounts) picked up at a
// shop. The first time the customer registers and picks the second shop of
// the lab's list with "Die gewählte Filiale merken"; "Fertig" leaves the
// cart page empty at once (no line, no old total behind the window that
// comes next) and the cart's folder without the order's files. The second
// time the login page offers the customer's e-mail, the shop page shows
// the remembered shop chosen, whatever the order of the lab's list, and the
// order goes to that shop. In the telecom partner's edition the login
// says whether the password was wrong or the partner's sign-on service (or
// the proxy) could not be reached. A picture of the shop page of the
// returning customer when ZELK_SCREENSHOTS names a folder.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"
#include "../wizard/LoginTestSupport.h"

#include "ETConfigNetwork.h"
#include "ETCustomerConfig.h"

#include "ETImageDiskHandling.h"
#include "ETOrderSaver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHostAddress>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTimer>

namespace {

const QString returningCustomerEmail = QStringLiteral("stamm.kunde@example.org");
// The second shop of the lab's list.
const QString returningCustomerShop = QStringLiteral("Foto Zelk im Bahnhof");
const QString returningCustomerShopId = QStringLiteral("102");

// The store chosen in an order declaration ("location" id).
QString returningCustomerLocation(const QDomDocument& declaration)
{
    return declaration.documentElement().firstChildElement(QStringLiteral("location")).attribute(QStringLiteral("id"));
}

// What the cart's folder holds, by name; sub-folders end with "/".
QStringList returningCustomerCartFolder()
{
    const QDir folder = ETImageDiskHandling::instance()->cartFolder();
    QStringList names;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        names << entry.fileName() + (entry.isDir() ? QStringLiteral("/") : QString());
    return names;
}

} // namespace

class TestOrderReturningCustomer : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

    void fillCart()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(0, 4)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
    }

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // As the program starts: the saved cart is offered (there is none)
        // and from then on the cart is kept in its folder.
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        QCOMPARE(scripted.count(), 0);
    }

    void aNewCustomersFinishedOrderLeavesNothingBehind()
    {
        fillCart();
        QVERIFY(CartOrders::summary()->toPlainText().contains(QStringLiteral("Tischkalender")));
        // Photo products in the cart are kept in its folder meanwhile.
        QTRY_VERIFY2(returningCustomerCartFolder().size() > 2, qPrintable(returningCustomerCartFolder().join(QLatin1Char(' '))));

        ZelkScriptedRequester scripted;
        // The program's update check after an online order, the first
        // window after "Fertig": what the cart page shows behind it.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QString behind;
        QString totalBehind;
        scripted.setOnRequest([&](const ZelkScriptedRequester::Request&) {
            if (!behind.isNull())
                return;
            behind = CartOrders::summary()->toPlainText();
            totalBehind = CartOrders::totalLabel()->text();
        });
        OrderWizardTest::Customer customer;
        customer.email = returningCustomerEmail;
        OrderWizardTest::Driver driver(customer);
        driver.timeoutMs = 120000;
        bool chosen = false;
        driver.onPage = [&](ETOrderWizard* wizard, const QString& page) {
            if (page != QLatin1String("StoreSelection"))
                return;
            // The shops near the customer, and the second of them, kept
            // as the favourite.
            QWidget* form = wizard->currentScreen()->widget();
            for (QPushButton* button : form->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("Suchen"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            auto* list = form->findChild<QListWidget*>(QStringLiteral("storeList"));
            QVERIFY(list);
            const QList<QListWidgetItem*> shops = list->findItems(returningCustomerShop, Qt::MatchContains);
            QCOMPARE(shops.size(), 1);
            QVERIFY2(list->row(shops.first()) > 0, "the shop is the first of the list");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(shops.first()).center());
            auto* remember = form->findChild<QCheckBox*>();
            QVERIFY(remember && remember->isChecked());
            chosen = true;
        };
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY2(driver.pages.endsWith(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));
        QVERIFY(chosen);
        const QList<QDomDocument> declared = OrderEndToEnd::receivedDeclarations(m_labs.lab(0));
        QCOMPARE(declared.size(), 2);
        QCOMPARE(returningCustomerLocation(declared.last()), returningCustomerShopId);

        // Behind the window after "Fertig": the cart as it now is.
        QVERIFY(!behind.isNull());
        for (const QString& gone :
             {QStringLiteral("Tischkalender"), QStringLiteral("Fotobuch"), QStringLiteral("Gesamtpreis")})
            QVERIFY2(!behind.contains(gone), qPrintable(behind));
        QCOMPARE(CartOrders::cents(totalBehind), 0);
        QCOMPARE(ETOrderGroup::instance()->count(), 0);

        // The cart's folder keeps nothing of the order: no project, no
        // picture copies, no saved cart.
        QTRY_VERIFY2(returningCustomerCartFolder().isEmpty()
                         || returningCustomerCartFolder() == QStringList{QStringLiteral("cartpictures.txt")},
                     qPrintable(returningCustomerCartFolder().join(QLatin1Char(' '))));
    }

    void theReturningCustomerOrdersToTheRememberedShop()
    {
        m_labs.lab(0).clearRequests();
        fillCart();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Customer customer;
        customer.email = returningCustomerEmail;
        customer.newUser = false;
        OrderWizardTest::Driver driver(customer);
        driver.timeoutMs = 120000;
        QString offered;
        QString current;
        driver.onPage = [&](ETOrderWizard* wizard, const QString& page) {
            QWidget* form = wizard->currentScreen()->widget();
            if (page == QLatin1String("Login")) {
                if (auto* email = form->findChild<QLineEdit*>(QStringLiteral("emailEdit")))
                    offered = email->text();
            } else if (page == QLatin1String("StoreSelection")) {
                auto* list = form->findChild<QListWidget*>(QStringLiteral("storeList"));
                current = list && list->currentItem() ? list->currentItem()->text() : QString();
                AppTest::shot(wizard, QStringLiteral("shop-page-returning-customer"));
            }
        };
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY2(driver.pages.endsWith(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));

        // The login offers the e-mail the customer registered with.
        QCOMPARE(offered, returningCustomerEmail);
        // The remembered shop is the chosen one, and the order goes there.
        QVERIFY2(current.contains(returningCustomerShop), qPrintable(current));
        const QList<QDomDocument> declared = OrderEndToEnd::receivedDeclarations(m_labs.lab(0));
        QCOMPARE(declared.size(), 2);
        for (const QDomDocument& declaration : declared)
            QCOMPARE(returningCustomerLocation(declaration), returningCustomerShopId);
    }

    // A customer of the telecom partner's edition logs in with the
    // partner's account: a wrong password and a sign-on service or proxy
    // out of reach are told apart, and nothing reaches the lab.
    void aPartnerLoginTellsWrongDataFromNoConnection_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("told");
        QTest::newRow("wrong password") << "refused" << "Falsches Login oder Password";
        QTest::newRow("service out of reach") << "service" << "Server antwortet nicht.";
        QTest::newRow("proxy out of reach") << "proxy" << "Server antwortet nicht.";
    }
    void aPartnerLoginTellsWrongDataFromNoConnection()
    {
        QFETCH(QString, way);
        QFETCH(QString, told);
        const QString resources = ETPlatformIndependent::instance()->resourceDir();
        // A port nothing listens on.
        quint16 closed = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            closed = probe.serverPort();
        }
        // The second lab, which the resource folder's certificates trust, is
        // the partner's sign-on service; it refuses the login.
        m_labs.lab(1).setRoute("/vsoclient", ZelkLabXtci::soap("<Result>denied</Result>"));
        const QString host = way == QLatin1String("service") ? QStringLiteral("127.0.0.1:%1").arg(closed) : m_labs.host(1);
        QVERIFY(LoginTest::useDefaultsExtra(resources, "<partnerlogin host=\"" + host.toUtf8()
                                                           + "\" clientid=\"4711\" maildomain=\"partner.invalid\"/>"));
        QVERIFY(LoginTest::useSignOn(resources, QStringLiteral("connect_strategy='quandis-vso'")));
        ETConfigNetwork* network = ETConfigNetwork::instance();
        if (way == QLatin1String("proxy")) {
            network->setProxyChoice(QStringLiteral("my"));
            network->setProxyHost(QStringLiteral("127.0.0.1"));
            network->setProxyPort(QString::number(closed));
        }
        const auto ownEdition = qScopeGuard([&] {
            network->setProxyChoice(QStringLiteral("no"));
            ZelkTest::writeFile(QDir(resources).filePath(QStringLiteral("customer.xml")),
                                ZelkTest::readFile(ZelkTest::sourceResourcesDir() + QStringLiteral("/customer.xml")));
            ETCustomerConfig::instance()->load();
            LoginTest::useDefaultsExtra(resources, QByteArray());
        });
        if (ETOrderGroup::instance()->isEmpty())
            fillCart();
        m_labs.lab(0).clearRequests();

        // The message, answered "Abbrechen"; then the wizard is closed.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        scripted.setOnRequest([](const ZelkScriptedRequester::Request&) {
            QTimer::singleShot(0, [] {
                if (auto* wizard = qobject_cast<ETOrderWizard*>(QApplication::activeModalWidget()))
                    wizard->reject();
            });
        });
        OrderWizardTest::Customer customer;
        customer.email = returningCustomerEmail;
        customer.newUser = false;
        OrderWizardTest::Driver driver(customer);
        driver.timeoutMs = 60000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        const QString text = scripted.lastRequest().text;
        QVERIFY2(text.contains(told), qPrintable(text));
        if (way != QLatin1String("refused"))
            QVERIFY2(!text.contains(QStringLiteral("Falsches Login oder Password")), qPrintable(text));
        QCOMPARE(driver.pages, QStringList{QStringLiteral("Login")});
        QVERIFY(ZelkLabXtci::receivedRoots(m_labs.lab(0)).filter(QStringLiteral("login")).isEmpty());
        OrderEndToEnd::shotOfMessage(scripted.lastRequest(),
                                     QStringLiteral("partner-login-") + QString::fromLatin1(QTest::currentDataTag()));
    }
};

ZELK_TEST_MAIN(TestOrderReturningCustomer)
#include "tst_orderreturningcustomer.moc"
