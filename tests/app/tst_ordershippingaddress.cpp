// The delivery page of a mail order paid by direct debit, offscreen, against
// the local lab: a second address ("Bitte an folgende Adresse schicken:")
// is checked like the registration's address: its mandatory fields are
// starred, "Weiter >" stays off while one is empty and the page names the
// ones still missing, and its postal code must fit the delivery country. A complete second address goes to the lab as the
// order's shipping address, letter for letter (umlauts and "ß" too), and
// the confirmation shows it beside the billing address. Pictures of the page when ZELK_SCREENSHOTS names a
// folder.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETOrderGroup.h"
#include "ETWizardScreenNetFinal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextBrowser>

namespace {

// The second address: field, text.
const QList<QPair<QString, QString>> orderShippingAddress{
    {QStringLiteral("shipfirstnameEdit"), QStringLiteral("Oma")},
    {QStringLiteral("shiplastnameEdit"), QStringLiteral("Kranz")},
    {QStringLiteral("shipstreetEdit"), QStringLiteral("Rheinweg 4")},
    {QStringLiteral("shipzipEdit"), QStringLiteral("53111")},
    {QStringLiteral("shipcityEdit"), QStringLiteral("Bonn")},
};

// A second address with umlauts and "ß".
const QList<QPair<QString, QString>> orderShippingGermanAddress{
    {QStringLiteral("shipfirstnameEdit"), QStringLiteral("Jürgen")},
    {QStringLiteral("shiplastnameEdit"), QStringLiteral("Weiß")},
    {QStringLiteral("shipstreetEdit"), QStringLiteral("Hauptstraße 5")},
    {QStringLiteral("shipzipEdit"), QStringLiteral("50667")},
    {QStringLiteral("shipcityEdit"), QStringLiteral("Köln")},
};

void orderShippingType(QWidget* page, const QString& field, const QString& text)
{
    auto* edit = page->findChild<QLineEdit*>(field);
    QVERIFY2(edit && edit->isEnabled(), qPrintable(field));
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    OrderWizardTest::typeText(edit, text);
}

QString orderShippingMessage(QWidget* page)
{
    auto* line = page->findChild<QLabel*>(QString::fromLatin1(ETCustomer::FieldMessagesName));
    return line && line->isVisible() ? line->text() : QString();
}

// The stars the page shows beside its fields.
int orderShippingStars(QWidget* page)
{
    int stars = 0;
    for (QLabel* label : page->findChildren<QLabel*>())
        stars += label->text() == QLatin1String("*") ? 1 : 0;
    return stars;
}

// Chooses the country in the box as a user does: the box's list opens on a
// click, and a click on the entry takes it.
void orderShippingChoose(QComboBox* box, const QString& text)
{
    QVERIFY(box && box->isEnabled());
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    // The list takes no click in its first moment (a double click's time).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QRect entry = list->visualRect(list->model()->index(index, box->modelColumn()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(box->currentText(), text);
}

// Chooses the pay method whose option begins with the text.
void orderShippingPayBy(ETOrderWizard* wizard, const QString& method)
{
    for (QRadioButton* radio : wizard->currentScreen()->widget()->findChildren<QRadioButton*>()) {
        if (radio->text().startsWith(method))
            QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
    }
}

// Chooses "Lastschrift" on the pay methods, so that the parcel goes by post
// to an address the customer may give.
void orderShippingPayByDebit(ETOrderWizard* wizard)
{
    orderShippingPayBy(wizard, QStringLiteral("Lastschrift"));
}

// The text of the pay methods' note that the parcel goes to the billing
// address; empty while it does not show.
QString orderShippingBillingNote(ETOrderWizard* wizard)
{
    auto* note = wizard->currentScreen()->widget()->findChild<QLabel*>(QStringLiteral("billingAddressNote"));
    return note && note->isVisible() ? note->text() : QString();
}

// Clicks the wizard's button (as long as it is on) until the page of that
// name shows; false when it does not come.
bool orderShippingGoTo(ETOrderWizard* wizard, QPushButton* button, const QString& page)
{
    for (int step = 0; step < 10 && OrderWizardTest::screenName(wizard->currentScreen()) != page; ++step) {
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        ETWizardScreen* from = wizard->currentScreen();
        QTest::mouseClick(button, Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        while (wizard->currentScreen() == from && clock.elapsed() < 30000)
            QTest::qWait(50);
        if (wizard->currentScreen() == from)
            return false;
    }
    return OrderWizardTest::screenName(wizard->currentScreen()) == page;
}

} // namespace

class TestOrderShippingAddress : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
    }

    // What the customer types of the second address before trying to go on.
    void anIncompleteSecondAddressKeepsTheUserOnThePage_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("missing");
        QTest::newRow("nothing") << QStringList() << QStringLiteral("„Vorname“, „Name“");
        QTest::newRow("first name and city") << QStringList{QStringLiteral("shipfirstnameEdit"),
                                                             QStringLiteral("shipcityEdit")}
                                             << QStringLiteral("„Name“, „Straße, Hausnummer“, „Postleitzahl“");
    }
    void anIncompleteSecondAddressKeepsTheUserOnThePage()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, missing);
        bool checked = false;
        QStringList log;
        ZelkScriptedRequester scripted;
        OrderEndToEnd::runCartWizard(
            OrderWizardTest::Customer(), 120000,
            [&](ETOrderWizard* wizard, const QString& name) {
                if (name == QLatin1String("Payment"))
                    orderShippingPayByDebit(wizard);
                if (name != QLatin1String("ShippingAddress"))
                    return;
                // Left on this page, whatever the checks found.
                const auto leave = qScopeGuard([wizard] {
                    if (wizard->isVisible())
                        QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
                });
                QWidget* page = wizard->currentScreen()->widget();
                auto* other = page->findChild<QRadioButton*>(QStringLiteral("otherAddressButton"));
                QVERIFY(other);
                QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(8, other->height() / 2));
                for (const auto& [field, text] : orderShippingAddress) {
                    if (typed.contains(field))
                        orderShippingType(page, field, text);
                }
                QCoreApplication::processEvents();
                AppTest::shot(wizard, QStringLiteral("shipping-incomplete-") + QString::number(typed.size()));
                // The mandatory fields are starred like the registration's:
                // first name, name, street, postal code and city.
                QCOMPARE(orderShippingStars(page), 5);
                QVERIFY(!wizard->nextButton()->isEnabled());
                QVERIFY2(orderShippingMessage(page).contains(missing), qPrintable(orderShippingMessage(page)));
                // Complete: on it goes, without a word.
                for (const auto& [field, text] : orderShippingAddress) {
                    if (!typed.contains(field))
                        orderShippingType(page, field, text);
                }
                QVERIFY(wizard->nextButton()->isEnabled());
                QCOMPARE(orderShippingMessage(page), QString());
                checked = true;
            },
            &log);
        QVERIFY2(checked, qPrintable(log.join(QLatin1Char('\n'))));
    }

    // The second address's postal code must fit the country it goes to,
    // as the billing address's does, with the same message: the country is
    // chosen, then the postal code typed; or the code first, and a country
    // it does not fit empties it.
    void thePostalCodeMustFitTheDeliveryCountry_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("countryFirst");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("told");
        QTest::newRow("Germany, four digits")
            << QStringLiteral("Deutschland") << true << QStringLiteral("1234")
            << QStringLiteral("Die Postleitzahl in Deutschland hat 5 Ziffern.");
        QTest::newRow("Germany, five digits") << QStringLiteral("Deutschland") << true << QStringLiteral("53111")
                                              << QString();
        QTest::newRow("Austria, four digits") << QStringLiteral("Österreich") << true << QStringLiteral("1234")
                                              << QString();
        QTest::newRow("German code, then Austria")
            << QStringLiteral("Österreich") << false << QStringLiteral("53111") << QStringLiteral("„Postleitzahl“");
    }
    void thePostalCodeMustFitTheDeliveryCountry()
    {
        QFETCH(QString, country);
        QFETCH(bool, countryFirst);
        QFETCH(QString, zip);
        QFETCH(QString, told);
        bool checked = false;
        QStringList log;
        ZelkScriptedRequester scripted;
        OrderEndToEnd::runCartWizard(
            OrderWizardTest::Customer(), 120000,
            [&](ETOrderWizard* wizard, const QString& name) {
                if (name == QLatin1String("Payment"))
                    orderShippingPayByDebit(wizard);
                if (name != QLatin1String("ShippingAddress"))
                    return;
                const auto leave = qScopeGuard([wizard] {
                    if (wizard->isVisible())
                        QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
                });
                QWidget* page = wizard->currentScreen()->widget();
                auto* other = page->findChild<QRadioButton*>(QStringLiteral("otherAddressButton"));
                QVERIFY(other);
                QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(8, other->height() / 2));
                auto* countryBox = page->findChild<QComboBox*>(QStringLiteral("shipcountryEdit"));
                if (countryFirst)
                    orderShippingChoose(countryBox, country);
                for (const auto& [field, text] : orderShippingAddress)
                    orderShippingType(page, field, field == QLatin1String("shipzipEdit") ? zip : text);
                if (!countryFirst)
                    orderShippingChoose(countryBox, country);
                QCoreApplication::processEvents();
                AppTest::shot(wizard, QStringLiteral("shipping-zip-") + QString::fromLatin1(QTest::currentDataTag()));
                QCOMPARE(wizard->nextButton()->isEnabled(), told.isEmpty());
                if (told.isEmpty())
                    QCOMPARE(orderShippingMessage(page), QString());
                else
                    QVERIFY2(orderShippingMessage(page).contains(told), qPrintable(orderShippingMessage(page)));
                checked = true;
            },
            &log);
        QVERIFY2(checked, qPrintable(log.join(QLatin1Char('\n'))));
    }

    void theParcelGoesToTheSecondAddressAndTheConfirmationSaysSo()
    {
        const qsizetype before = OrderEndToEnd::receivedDeclarations(m_labs.lab(0)).size();
        QString confirmation;
        const QString failed = OrderEndToEnd::orderToTheEnd(180000, [&](ETOrderWizard* wizard, const QString& name) {
            if (name == QLatin1String("Payment"))
                orderShippingPayByDebit(wizard);
            if (name == QLatin1String("ShippingAddress")) {
                QWidget* page = wizard->currentScreen()->widget();
                auto* other = page->findChild<QRadioButton*>(QStringLiteral("otherAddressButton"));
                QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(8, other->height() / 2));
                // A German address, umlauts and "ß" as the customer types them.
                for (const auto& [field, text] : orderShippingGermanAddress)
                    orderShippingType(page, field, text);
                orderShippingType(page, QStringLiteral("shipcity_partEdit"), QStringLiteral("c/o Praxis"));
            }
            if (auto* last = qobject_cast<ETWizardScreenNetFinal*>(wizard->currentScreen())) {
                confirmation = last->browser()->toPlainText();
                AppTest::shot(wizard, QStringLiteral("shipping-confirmation"));
            }
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(m_labs.lab(0));
        QCOMPARE(declarations.size(), before + 1);
        const QDomElement root = declarations.last().documentElement();
        QVERIFY(!root.hasAttribute(QStringLiteral("use_existing_shipping_address")));
        const QDomElement shipping = root.firstChildElement(QStringLiteral("shipping_address"));
        QVERIFY(!shipping.isNull());
        // Letter for letter.
        QCOMPARE(shipping.attribute(QStringLiteral("firstname")), QStringLiteral("Jürgen"));
        QCOMPARE(shipping.attribute(QStringLiteral("lastname")), QStringLiteral("Weiß"));
        QCOMPARE(shipping.attribute(QStringLiteral("street")), QStringLiteral("Hauptstraße 5"));
        QCOMPARE(shipping.attribute(QStringLiteral("zip")), QStringLiteral("50667"));
        QCOMPARE(shipping.attribute(QStringLiteral("city")), QStringLiteral("Köln"));
        // The address addition goes under the lab's name for it.
        QCOMPARE(shipping.attribute(QStringLiteral("city_part")), QStringLiteral("c/o Praxis"));

        // The confirmation names where the parcel goes, after the billing
        // address.
        const qsizetype billing = confirmation.indexOf(QStringLiteral("Rechnungsadresse:"));
        const qsizetype delivery = confirmation.indexOf(QStringLiteral("Lieferadresse:"));
        QVERIFY2(billing >= 0 && delivery > billing, qPrintable(confirmation));
        const QString rest = confirmation.mid(delivery);
        QVERIFY2(rest.contains(QStringLiteral("Jürgen Weiß")) && rest.contains(QStringLiteral("Hauptstraße 5"))
                     && rest.contains(QStringLiteral("50667 Köln")) && rest.contains(QStringLiteral("c/o Praxis")),
                 qPrintable(confirmation));
    }

    // A parcel paid by invoice goes to the billing address: the customer who
    // gave another address for a debit and then chooses "Rechnung" is told
    // so on the pay methods, which name the ones that deliver elsewhere;
    // the other address is kept for when one of those is chosen again, and
    // the invoice order goes out without it.
    void anInvoiceSaysItGoesToTheBillingAddress()
    {
        if (ETOrderGroup::instance()->count() == 0) {
            QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
            QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        }
        const qsizetype before = OrderEndToEnd::receivedDeclarations(m_labs.lab(0)).size();
        bool addressGiven = false;
        bool wentBack = false;
        bool navigating = false;
        QString debitNote;
        QString invoiceNote;
        QString keptName;
        bool keptOther = false;
        QString confirmation;
        const QString failed = OrderEndToEnd::orderToTheEnd(180000, [&](ETOrderWizard* wizard, const QString& name) {
            if (navigating)
                return;
            if (name == QLatin1String("Payment") && !addressGiven) {
                orderShippingPayByDebit(wizard);
                debitNote = orderShippingBillingNote(wizard);
            } else if (name == QLatin1String("ShippingAddress") && !addressGiven) {
                QWidget* page = wizard->currentScreen()->widget();
                auto* other = page->findChild<QRadioButton*>(QStringLiteral("otherAddressButton"));
                QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(8, other->height() / 2));
                for (const auto& [field, text] : orderShippingAddress)
                    orderShippingType(page, field, text);
                addressGiven = true;
            } else if (addressGiven && !wentBack && name != QLatin1String("ShippingAddress")) {
                // On the page after the address: back to the pay methods.
                wentBack = true;
                navigating = true;
                if (!orderShippingGoTo(wizard, wizard->backButton(), QStringLiteral("Payment"))) {
                    navigating = false;
                    return;
                }
                orderShippingPayBy(wizard, QStringLiteral("Rechnung"));
                invoiceNote = orderShippingBillingNote(wizard);
                AppTest::shot(wizard, QStringLiteral("shipping-invoice-note"));
                // Debit again: the address given is still there.
                orderShippingPayByDebit(wizard);
                orderShippingGoTo(wizard, wizard->nextButton(), QStringLiteral("ShippingAddress"));
                if (OrderWizardTest::screenName(wizard->currentScreen()) == QLatin1String("ShippingAddress")) {
                    QWidget* page = wizard->currentScreen()->widget();
                    auto* other = page->findChild<QRadioButton*>(QStringLiteral("otherAddressButton"));
                    auto* first = page->findChild<QLineEdit*>(QStringLiteral("shipfirstnameEdit"));
                    keptOther = other && other->isChecked();
                    keptName = first ? first->text() : QString();
                }
                // And on by invoice after all.
                orderShippingGoTo(wizard, wizard->backButton(), QStringLiteral("Payment"));
                orderShippingPayBy(wizard, QStringLiteral("Rechnung"));
                navigating = false;
            }
            if (auto* last = qobject_cast<ETWizardScreenNetFinal*>(wizard->currentScreen()))
                confirmation = last->browser()->toPlainText();
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(wentBack);
        // No note while the chosen way may deliver elsewhere.
        QVERIFY2(debitNote.isEmpty(), qPrintable(debitNote));
        // With the invoice: where the parcel goes, and which ways would
        // take another address.
        QVERIFY2(invoiceNote.contains(QStringLiteral("Rechnungsadresse")) && invoiceNote.contains(QStringLiteral("Lastschrift")),
                 qPrintable(invoiceNote));
        QVERIFY(keptOther);
        QCOMPARE(keptName, QStringLiteral("Oma"));

        // The invoice order goes to the billing address.
        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(m_labs.lab(0));
        QCOMPARE(declarations.size(), before + 1);
        const QDomElement root = declarations.last().documentElement();
        QCOMPARE(root.firstChildElement(QStringLiteral("pay_method")).attribute(QStringLiteral("id")), QStringLiteral("3"));
        QVERIFY(root.firstChildElement(QStringLiteral("shipping_address")).isNull());
        QVERIFY2(!confirmation.contains(QStringLiteral("Oma")), qPrintable(confirmation));
    }
};

ZELK_TEST_MAIN(TestOrderShippingAddress)
#include "tst_ordershippingaddress.moc"
