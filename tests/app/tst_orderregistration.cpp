// A new customer's registration page as the order wizard of the demo
// edition shows it, offscreen, against the local lab: typed with an e-mail
// address that is none and a confirmation unlike the password, the page
// says so under the form, keeps "Weiter >" off and stays, also on Return,
// and nobody is registered at the lab. Mended field by field, the messages
// go and "Weiter >" comes on. A screenshot of the page with its messages
// when ZELK_SCREENSHOTS names a folder.
#include "ZelkTestShots.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETWizardScreenRegistration.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void orderRegistrationShot(QWidget* widget, const QString& name)
{
    // The messages' new lines laid out first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ZelkTest::shot(widget, name);
}

QLineEdit* orderRegistrationEdit(QWidget* page, const QString& key)
{
    return page->findChild<QLineEdit*>(key + QStringLiteral("Edit"));
}

// Replaces the field's text by typing, as a user does.
void orderRegistrationRetype(QWidget* page, const QString& key, const QString& text)
{
    QLineEdit* edit = orderRegistrationEdit(page, key);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// What the page shows under its form; empty while it is hidden.
QString orderRegistrationMessages(QWidget* page)
{
    auto* line = page->findChild<QLabel*>(QString::fromLatin1(ETCustomer::FieldMessagesName));
    return line && line->isVisible() ? line->text() : QString();
}

bool orderRegistrationYellow(QWidget* page, const QString& key)
{
    QLineEdit* edit = orderRegistrationEdit(page, key);
    return edit->palette().color(edit->backgroundRole()) == QColor(Qt::yellow);
}

} // namespace

class TestOrderRegistration : public QObject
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
    }

    void aWrongEmailOrConfirmationRegistersNobody()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        m_labs.clear();

        OrderWizardTest::Customer customer;
        customer.email = QStringLiteral("keine-mail");
        ZelkScriptedRequester scripted;
        OrderWizardTest::Driver driver(customer);
        driver.timeoutMs = 60000;
        bool checked = false;
        driver.onPage = [&](ETOrderWizard* wizard, const QString& name) {
            if (name != QLatin1String("Registration"))
                return;
            ETWizardScreen* screen = wizard->currentScreen();
            QWidget* page = screen->widget();
            QPushButton* next = wizard->nextButton();
            // Typed as the driver types, then a confirmation of its own.
            OrderWizardTest::fillPage(page, customer, false);
            orderRegistrationRetype(page, QStringLiteral("passwordCheck"), QStringLiteral("Anders-2026"));
            orderRegistrationShot(wizard, QStringLiteral("registration-messages"));
            QVERIFY(!next->isEnabled());
            QString messages = orderRegistrationMessages(page);
            QVERIFY2(messages.contains(QStringLiteral("gültige E-Mail-Adresse")), qPrintable(messages));
            QVERIFY2(messages.contains(QStringLiteral("Passwörter stimmen nicht überein")), qPrintable(messages));
            QVERIFY(orderRegistrationYellow(page, QStringLiteral("email")));
            QVERIFY(orderRegistrationYellow(page, QStringLiteral("password")));
            // Return goes nowhere: the page stays, nothing is sent.
            QTest::keyClick(orderRegistrationEdit(page, QStringLiteral("passwordCheck")), Qt::Key_Return);
            QCOMPARE(wizard->currentScreen(), screen);
            QVERIFY(wizard->isVisible());

            // The address mended: only the passwords are left to tell.
            orderRegistrationRetype(page, QStringLiteral("email"), QStringLiteral("neu.kunde@example.org"));
            messages = orderRegistrationMessages(page);
            QVERIFY2(!messages.contains(QStringLiteral("E-Mail")), qPrintable(messages));
            QVERIFY2(messages.contains(QStringLiteral("Passwörter")), qPrintable(messages));
            QVERIFY(!orderRegistrationYellow(page, QStringLiteral("email")));
            QVERIFY(!next->isEnabled());
            // The confirmation mended: nothing to tell, on it goes.
            orderRegistrationRetype(page, QStringLiteral("passwordCheck"), customer.password);
            QCOMPARE(orderRegistrationMessages(page), QString());
            QVERIFY(next->isEnabled());
            checked = true;
            QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
        };
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(checked, qPrintable(driver.pages.join(QLatin1Char(' '))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        const QStringList roots = ZelkLabXtci::receivedRoots(m_labs.lab(0));
        QVERIFY2(!roots.contains(QStringLiteral("useradd_request")), qPrintable(roots.join(QLatin1Char(' '))));
        QVERIFY2(!roots.contains(QStringLiteral("login_request")), qPrintable(roots.join(QLatin1Char(' '))));
        // The cart keeps the book.
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
    }
};

ZELK_TEST_MAIN(TestOrderRegistration)
#include "tst_orderregistration.moc"
