// The order wizard's forms as a user types into them, offscreen, against the
// local lab, in the demo edition: the registration page stays where it is
// while its message line comes and goes (a click lands in the field the
// user aimed at); a key the postal code or the mobile number refuses is
// explained there; Tab goes through the address forms in the order they
// show; a PAYBACK number of the wrong length is explained while "Weiter >"
// is off; a wrong password is told in a warning whose one button only
// closes it, and the login page stays; the price refresh page keeps its
// bill's words whole; with two orders the invoice shows the fee both pay;
// a connection failure names the program's own menu path to its network
// settings. Pictures of the registration page with and
// without its message when ZELK_SCREENSHOTS names a folder.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETPreferencesDialog.h"
#include "ETWizardScreenSelectKeyAccount.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

const QString orderFormsEmail = QStringLiteral("formular.kunde@example.org");

QLineEdit* orderFormsEdit(QWidget* page, const QString& name)
{
    return page->findChild<QLineEdit*>(name);
}

// Replaces the field's text by typing, as a user does.
void orderFormsRetype(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The form's message line; empty while it is hidden.
QString orderFormsMessage(QWidget* page)
{
    auto* line = page->findChild<QLabel*>(QString::fromLatin1(ETCustomer::FieldMessagesName));
    return line && line->isVisible() ? line->text() : QString();
}

// Where the page's entry fields lie in the wizard.
QMap<QString, QRect> orderFormsPlaces(ETOrderWizard* wizard, QWidget* page)
{
    QMap<QString, QRect> places;
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        if (edit->isVisible())
            places.insert(edit->objectName(), QRect(edit->mapTo(wizard, QPoint(0, 0)), edit->size()));
    }
    return places;
}

// The page's widgets that Tab stops at, as the user reads the form: row
// by row from the top, in a row from left to right. Of radio buttons of
// one choice only the chosen one.
QList<QWidget*> orderFormsReadingOrder(QWidget* page)
{
    QList<QWidget*> stops;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        auto* radio = qobject_cast<QRadioButton*>(widget);
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled()
            && !qobject_cast<QComboBox*>(widget->parentWidget()) && !(radio && !radio->isChecked()))
            stops << widget;
    }
    const auto middle = [page](QWidget* widget) { return widget->mapTo(page, widget->rect().center()); };
    std::sort(stops.begin(), stops.end(), [&](QWidget* a, QWidget* b) { return middle(a).y() < middle(b).y(); });
    // Rows: widgets whose middles lie within a few pixels of each other.
    QList<QList<QWidget*>> rows;
    for (QWidget* widget : std::as_const(stops)) {
        if (rows.isEmpty() || middle(widget).y() - middle(rows.last().first()).y() > 8)
            rows.append(QList<QWidget*>());
        rows.last().append(widget);
    }
    QList<QWidget*> ordered;
    for (QList<QWidget*>& row : rows) {
        std::sort(row.begin(), row.end(), [&](QWidget* a, QWidget* b) { return middle(a).x() < middle(b).x(); });
        ordered << row;
    }
    return ordered;
}

// The widgets of the page that Tab goes to from the first, each once.
QList<QWidget*> orderFormsTabbed(ETOrderWizard* wizard, QWidget* page, QWidget* first, qsizetype count)
{
    wizard->activateWindow();
    QApplication::setActiveWindow(wizard);
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> met{first};
    for (int presses = 0; met.size() < count && presses < 3 * count; ++presses) {
        QWidget* now = QApplication::focusWidget();
        if (!now)
            break;
        QTest::keyClick(now, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (next && page->isAncestorOf(next) && !met.contains(next))
            met << next;
    }
    return met;
}

QStringList orderFormsNames(const QList<QWidget*>& widgets)
{
    QStringList names;
    for (QWidget* widget : widgets)
        names << (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                 : widget->objectName());
    return names;
}

// Leaves the wizard with "Abbrechen" when it goes out of scope (also when
// a check of the page failed and returned early).
auto orderFormsLeave(ETOrderWizard* wizard)
{
    return qScopeGuard([wizard] {
        if (wizard->isVisible())
            QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
    });
}

// Runs the wizard of the cart page's start; the call is made once the
// wizard shows (on its login page), and the wizard is closed after it.
void orderFormsOnLogin(const std::function<void(ETOrderWizard*)>& call)
{
    bool called = false;
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* wizard = qobject_cast<ETOrderWizard*>(QApplication::activeModalWidget());
        if (called || !wizard || !wizard->isVisible() || !wizard->currentScreen())
            return;
        called = true;
        timer.stop();
        call(wizard);
        if (wizard->isVisible())
            wizard->reject();
    });
    timer.start();
    QVERIFY(OrderEndToEnd::clickCartStart());
    QVERIFY(called);
}

// Types the login and presses "Weiter >".
void orderFormsLogIn(ETOrderWizard* wizard, const QString& email, const QString& password)
{
    QWidget* page = wizard->currentScreen()->widget();
    orderFormsRetype(orderFormsEdit(page, QStringLiteral("emailEdit")), email);
    orderFormsRetype(orderFormsEdit(page, QStringLiteral("PasswordEdit")), password);
    auto* registered = page->findChild<QRadioButton*>(QStringLiteral("registeredUserRadio"));
    if (registered && !registered->isChecked())
        QTest::mouseClick(registered, Qt::LeftButton, Qt::NoModifier, QPoint(8, registered->height() / 2));
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
}

} // namespace

class TestOrderForms : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

    // Runs the cart's wizard for the customer, calling onPage on each page.
    void run(const OrderWizardTest::Customer& customer,
             const std::function<void(ETOrderWizard*, const QString&)>& onPage)
    {
        QStringList log;
        const QStringList pages = OrderEndToEnd::runCartWizard(customer, 120000, onPage, &log);
        QVERIFY2(!pages.isEmpty() && !log.contains(QStringLiteral("timed out")),
                 qPrintable(log.join(QLatin1Char('\n'))));
    }

    // Runs the cart's wizard for a new customer of that e-mail, checks the
    // page of that name with check (the page's widget at hand), then leaves
    // the wizard; fails when the page did not come.
    void onPage(const QString& email, const QString& name, const std::function<void(ETOrderWizard*, QWidget*)>& check)
    {
        OrderWizardTest::Customer customer;
        customer.email = email;
        bool checked = false;
        run(customer, [&](ETOrderWizard* wizard, const QString& met) {
            if (met != name)
                return;
            const auto leave = orderFormsLeave(wizard);
            checked = true;
            check(wizard, wizard->currentScreen()->widget());
        });
        QVERIFY2(checked, qPrintable(name));
    }

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        // The customer registers (the wizard is left on the pay methods).
        OrderWizardTest::Customer customer;
        customer.email = orderFormsEmail;
        bool registered = false;
        run(customer, [&](ETOrderWizard* wizard, const QString& page) {
            if (page != QLatin1String("Payment"))
                return;
            registered = true;
            QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
        });
        QVERIFY(registered);
    }

    void theRegistrationFormStaysStillWhileItsMessageComesAndGoes()
    {
        const QString email = QStringLiteral("noch.ein.kunde@example.org");
        onPage(email, QStringLiteral("Registration"), [&](ETOrderWizard* wizard, QWidget* page) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(orderFormsMessage(page), QString());
            const QMap<QString, QRect> still = orderFormsPlaces(wizard, page);
            QVERIFY(still.contains(QStringLiteral("passwordEdit")));
            AppTest::shot(wizard, QStringLiteral("registration-without-message"));

            // A wrong address: the message comes, the fields stay.
            orderFormsRetype(orderFormsEdit(page, QStringLiteral("emailEdit")), QStringLiteral("keine-mail"));
            QVERIFY2(orderFormsMessage(page).contains(QStringLiteral("E-Mail")), qPrintable(orderFormsMessage(page)));
            AppTest::shot(wizard, QStringLiteral("registration-with-message"));
            QCOMPARE(orderFormsPlaces(wizard, page), still);
            // Where the password field was, the click lands in it.
            const QRect password = still.value(QStringLiteral("passwordEdit"));
            QCOMPARE(wizard->childAt(password.center()), orderFormsEdit(page, QStringLiteral("passwordEdit")));

            // Mended: the message goes, the fields stay.
            orderFormsRetype(orderFormsEdit(page, QStringLiteral("emailEdit")), email);
            QCOMPARE(orderFormsMessage(page), QString());
            QCOMPARE(orderFormsPlaces(wizard, page), still);
            // Two messages at once: still in place.
            orderFormsRetype(orderFormsEdit(page, QStringLiteral("emailEdit")), QStringLiteral("keine-mail"));
            orderFormsRetype(orderFormsEdit(page, QStringLiteral("passwordEdit")), QStringLiteral("Eins-2026"));
            orderFormsRetype(orderFormsEdit(page, QStringLiteral("passwordCheckEdit")), QStringLiteral("Zwei-2026"));
            QVERIFY2(orderFormsMessage(page).contains(QStringLiteral("Passwörter")),
                     qPrintable(orderFormsMessage(page)));
            QCOMPARE(orderFormsPlaces(wizard, page), still);
            // A third (a postal code too short) and a fourth (a letter in the
            // mobile number): the fields stay, the third is told.
            orderFormsRetype(orderFormsEdit(page, QStringLiteral("zipEdit")), QStringLiteral("1234"));
            QVERIFY2(orderFormsMessage(page).contains(QStringLiteral("Postleitzahl")),
                     qPrintable(orderFormsMessage(page)));
            AppTest::shot(wizard, QStringLiteral("registration-with-three-messages"));
            QCOMPARE(orderFormsPlaces(wizard, page), still);
            orderFormsRetype(orderFormsEdit(page, QStringLiteral("cellularphoneEdit")), QStringLiteral("x"));
            QCOMPARE(orderFormsPlaces(wizard, page), still);
            QCOMPARE(wizard->childAt(password.center()), orderFormsEdit(page, QStringLiteral("passwordEdit")));
        });
    }

    // A key a field refuses (a letter in the postal code or the mobile
    // number) is told in the form's message line, and so is a postal code
    // still too short; the message goes once the field holds what it takes.
    void aRefusedKeyIsExplained_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("fit");
        QTest::newRow("PLZ") << QStringLiteral("zipEdit") << QStringLiteral("abc")
                             << QStringLiteral("Die Postleitzahl in Deutschland hat 5 Ziffern.")
                             << QStringLiteral("511") << QStringLiteral("51147");
        QTest::newRow("Mobil") << QStringLiteral("cellularphoneEdit") << QStringLiteral("x")
                               << QStringLiteral("Im Feld „Mobil“ sind nur Ziffern, Leerzeichen und die Zeichen + - ( ) "
                                                 "/ möglich.")
                               << QString() << QStringLiteral("0171 2345678");
    }
    void aRefusedKeyIsExplained()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        QFETCH(QString, part);
        QFETCH(QString, fit);
        onPage(QStringLiteral("tippt.falsch@example.org"), QStringLiteral("Registration"),
               [&](ETOrderWizard* wizard, QWidget* page) {
            QLineEdit* edit = orderFormsEdit(page, field);
            QVERIFY(edit);
            QCOMPARE(orderFormsMessage(page), QString());
            // The key goes nowhere; the message says why.
            orderFormsRetype(edit, typed);
            QCOMPARE(edit->text(), QString());
            QVERIFY2(orderFormsMessage(page).contains(told), qPrintable(orderFormsMessage(page)));
            AppTest::shot(wizard, QStringLiteral("refused-") + field);
            if (!part.isEmpty()) {
                // Too short yet: the field stays marked and says why.
                orderFormsRetype(edit, part);
                QVERIFY2(orderFormsMessage(page).contains(told), qPrintable(orderFormsMessage(page)));
            }
            orderFormsRetype(edit, fit);
            QCOMPARE(edit->text(), fit);
            QVERIFY2(!orderFormsMessage(page).contains(told), qPrintable(orderFormsMessage(page)));
        });
    }

    void tabFollowsTheForm_data()
    {
        QTest::addColumn<bool>("newUser");
        QTest::addColumn<QString>("page");
        QTest::newRow("registration") << true << QStringLiteral("Registration");
        QTest::newRow("address") << false << QStringLiteral("Address");
        QTest::newRow("shipping address") << false << QStringLiteral("ShippingAddress");
    }
    void tabFollowsTheForm()
    {
        QFETCH(bool, newUser);
        QFETCH(QString, page);
        OrderWizardTest::Customer customer;
        customer.newUser = newUser;
        customer.email = newUser ? QStringLiteral("tab.kunde@example.org") : orderFormsEmail;
        QStringList expected;
        QStringList tabbed;
        run(customer, [&](ETOrderWizard* wizard, const QString& name) {
            // A card sent by post asks for the shipping address.
            if (name == QLatin1String("Payment")) {
                for (QRadioButton* radio : wizard->currentScreen()->widget()->findChildren<QRadioButton*>()) {
                    if (radio->text().startsWith(QStringLiteral("Visa")))
                        QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
                }
            }
            if (name != page)
                return;
            const auto leave = orderFormsLeave(wizard);
            QWidget* form = wizard->currentScreen()->widget();
            if (auto* other = form->findChild<QRadioButton*>(QStringLiteral("otherAddressButton")))
                QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(8, other->height() / 2));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QList<QWidget*> reading = orderFormsReadingOrder(form);
            expected = orderFormsNames(reading);
            if (!reading.isEmpty())
                tabbed = orderFormsNames(orderFormsTabbed(wizard, form, reading.first(), reading.size()));
        });
        QVERIFY2(expected.size() >= 8, qPrintable(expected.join(QLatin1Char(' '))));
        QCOMPARE(tabbed, expected);
    }

    void aPaybackNumberOfTheWrongLengthIsExplained()
    {
        OrderWizardTest::Customer customer;
        customer.newUser = false;
        customer.email = orderFormsEmail;
        bool checked = false;
        run(customer, [&](ETOrderWizard* wizard, const QString& name) {
            if (name != QLatin1String("LoyaltyPartner"))
                return;
            const auto leave = orderFormsLeave(wizard);
            QWidget* page = wizard->currentScreen()->widget();
            QLineEdit* number = orderFormsEdit(page, QStringLiteral("loyalty_idEdit"));
            QVERIFY(number);
            QVERIFY(wizard->nextButton()->isEnabled());
            QCOMPARE(orderFormsMessage(page), QString());
            orderFormsRetype(number, QStringLiteral("1234567"));
            QVERIFY(!wizard->nextButton()->isEnabled());
            QVERIFY2(orderFormsMessage(page).contains(QStringLiteral("10 Ziffern")),
                     qPrintable(orderFormsMessage(page)));
            AppTest::shot(wizard, QStringLiteral("payback-too-short"));
            // A number that passes: no message, on it goes.
            orderFormsRetype(number, QStringLiteral("1234567891"));
            QVERIFY(wizard->nextButton()->isEnabled());
            QCOMPARE(orderFormsMessage(page), QString());
            checked = true;
        });
        QVERIFY(checked);
    }

    void aWrongPasswordIsToldAndTheLoginStays()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel);
        orderFormsOnLogin([&](ETOrderWizard* wizard) {
            ETWizardScreen* login = wizard->currentScreen();
            orderFormsLogIn(wizard, orderFormsEmail, QStringLiteral("Falsch-2026"));
            QCOMPARE(wizard->currentScreen(), login);
            QVERIFY(wizard->isVisible());
            QCOMPARE(orderFormsEdit(login->widget(), QStringLiteral("emailEdit"))->text(), orderFormsEmail);
        });
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.requests().size(), 1);
        const ZelkScriptedRequester::Request told = scripted.requests().first();
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("wrong-password"));
        QCOMPARE(told.title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QVERIFY2(told.text.contains(QStringLiteral("Falsches Login oder Password")), qPrintable(told.text));
        QCOMPARE(told.icon, QMessageBox::Warning);
        // One button, the one that closes the box.
        QCOMPARE(told.buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Cancel}));
        QCOMPARE(told.buttonTexts.size(), 1);
    }

    void thePriceRefreshKeepsItsWordsWhole()
    {
        OrderWizardTest::Customer customer;
        customer.newUser = false;
        customer.email = orderFormsEmail;
        QStringList broken;
        bool seen = false;
        run(customer, [&](ETOrderWizard* wizard, const QString&) {
            auto* screen = qobject_cast<ETWizardScreenSelectKeyAccount*>(wizard->currentScreen());
            if (!screen)
                return;
            seen = true;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QTextDocument* document = screen->textView()->document();
            document->documentLayout()->documentSize();
            broken = CartOrders::brokenWords(document, {QStringLiteral("Produkt"), QStringLiteral("Anzahl"),
                                                        QStringLiteral("Einzelpreis"), QStringLiteral("Gesamt"),
                                                        QStringLiteral("Bearbeitungspauschale:"),
                                                        QStringLiteral("Gesamtpreis:")});
            AppTest::shot(wizard, QStringLiteral("price-refresh"));
            QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
        });
        QVERIFY(seen);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }

    // Two orders pay the invoice fee twice: the pay method says so, with
    // what each order pays (the orders' own fees, as their bills charge
    // them). From here on the cart holds a second order (the tests after
    // this one do not look at the cart).
    void theFeeOfSeveralOrdersIsShownAsCharged()
    {
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(0, 4)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        QCOMPARE(ETOrderGroup::instance()->nonEmptyOrders().size(), 2);
        OrderWizardTest::Customer customer;
        customer.newUser = false;
        customer.email = orderFormsEmail;
        QString invoice;
        run(customer, [&](ETOrderWizard* wizard, const QString& name) {
            if (name != QLatin1String("Payment"))
                return;
            const auto leave = orderFormsLeave(wizard);
            for (QRadioButton* radio : wizard->currentScreen()->widget()->findChildren<QRadioButton*>()) {
                if (radio->text().startsWith(QStringLiteral("Rechnung")))
                    invoice = radio->text();
            }
            AppTest::shot(wizard, QStringLiteral("pay-methods-of-two-orders"));
        });
        // Each order pays 6,00: 12,00 for the two.
        static const QRegularExpression fee(QStringLiteral("^Rechnung \\(\\+(.+) für 2 Bestellungen, je (.+)\\)$"));
        const QRegularExpressionMatch match = fee.match(invoice);
        QVERIFY2(match.hasMatch(), qPrintable(invoice));
        QCOMPARE(CartOrders::cents(match.captured(1)), 1200);
        QCOMPARE(CartOrders::cents(match.captured(2)), 600);
    }

    void aConnectionFailureNamesTheProgramsMenu()
    {
        // The lab breaks off the login, on either of its servers.
        for (int lab = 0; lab < 2; ++lab)
            m_labs.lab(lab).setXtciFault("login_request", ZelkHttpServer::Reply::resetUnanswered(), 1, 1000);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel);
        orderFormsOnLogin(
            [&](ETOrderWizard* wizard) { orderFormsLogIn(wizard, orderFormsEmail, QStringLiteral("egal")); });
        for (int lab = 0; lab < 2; ++lab)
            m_labs.lab(lab).clearFaults();
        QVERIFY(!scripted.requests().isEmpty());
        const QString text = scripted.requests().first().text;
        static const QRegularExpression path(QStringLiteral("Menü ([^/<]+)/([^/<]+)/([^ .<]+)"));
        const QRegularExpressionMatch named = path.match(text);
        QVERIFY2(named.hasMatch(), qPrintable(text));

        // The menu bar has that menu, the menu that entry ...
        QMenu* menu = nullptr;
        for (QAction* entry : ETRoot::mainWindow()->menuBar()->actions()) {
            if (entry->menu() && entry->text().remove(QLatin1Char('&')) == named.captured(1))
                menu = entry->menu();
        }
        QVERIFY2(menu, qPrintable(named.captured(1)));
        bool found = false;
        for (QAction* entry : menu->actions())
            found = found || entry->text().remove(QLatin1Char('&')) == named.captured(2);
        QVERIFY2(found, qPrintable(named.captured(2)));
        // ... and the settings that page.
        QStringList pages;
        for (QAbstractItemView* view : ETPreferencesDialog::instance()->findChildren<QAbstractItemView*>()) {
            for (int row = 0; view->model() && row < view->model()->rowCount(); ++row)
                pages << view->model()->index(row, 0).data().toString();
        }
        QVERIFY2(pages.contains(named.captured(3)), qPrintable(pages.join(QLatin1Char(' '))));
    }
};

ZELK_TEST_MAIN(TestOrderForms)
#include "tst_orderforms.moc"
