// Drives the order wizard as a user does while it runs modally: on every
// new page it types into the empty entry fields (by their field keys),
// picks the first real entry of the choice boxes and lists that show none,
// ticks the terms, chooses the new-user option on the login page when
// asked, and presses "Weiter >" (or "Fertig" on the last page) with the
// mouse. A page hook sees each page first (screenshots). Lab questions and
// messages go through the scripted requester of the test.
#pragma once

#include "ETOrderWizard.h"
#include "ETWizardScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace OrderWizardTest {

// A new customer's e-mail, another one for every customer: the lab takes
// the registration of an e-mail once ("neu.kunde@example.org",
// "neu.kunde2@example.org", ...).
inline QString newCustomerEmail()
{
    static int customers = 0;
    ++customers;
    return customers == 1 ? QStringLiteral("neu.kunde@example.org")
                          : QStringLiteral("neu.kunde%1@example.org").arg(customers);
}

struct Customer
{
    QString email = newCustomerEmail();
    QString password = QStringLiteral("Geheim-2026");
    bool newUser = true;
    // Values typed in place of the driver's own, by field key (lower case).
    QList<QPair<QString, QString>> typed = {};
};

// One page as met: the screen's class without "ETWizardScreen".
inline QString screenName(ETWizardScreen* screen)
{
    return screen ? QString::fromLatin1(screen->metaObject()->className()).remove(QStringLiteral("ETWizardScreen"))
                  : QString();
}

// Types the text into the widget key by key as a German keyboard does: a
// letter beyond ASCII (umlauts, "ß") comes as its own key with its text,
// which the toolkit's ASCII key clicks cannot give.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        const QChar upper = c.toUpper();
        const auto key = upper.unicode() <= 0xff ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// The value typed into the field of the key ("" when the driver leaves it):
// the customer's own for the key, else the driver's (plain ASCII).
inline QString fieldValue(const QString& key, const Customer& customer)
{
    const QString lower = key.toLower();
    for (const auto& [field, value] : customer.typed) {
        if (lower == field)
            return value;
    }
    if (lower.contains(QLatin1String("password")))
        return customer.password;
    static const QList<QPair<QString, QString>> values{
        {QStringLiteral("email"), QString()},
        {QStringLiteral("firstname"), QStringLiteral("Erika")},
        {QStringLiteral("lastname"), QStringLiteral("Mustermann")},
        {QStringLiteral("street"), QStringLiteral("Heidestrasse 17")},
        {QStringLiteral("zip"), QStringLiteral("51147")},
        {QStringLiteral("city"), QStringLiteral("Koeln")},
        {QStringLiteral("phone"), QStringLiteral("0221 123456")},
        {QStringLiteral("securityq"), QStringLiteral("Name des ersten Haustiers")},
        {QStringLiteral("securitya"), QStringLiteral("Bello")},
        {QStringLiteral("account"), QStringLiteral("1234567890")},
        {QStringLiteral("bankleitzahl"), QStringLiteral("37040044")},
        {QStringLiteral("bankname"), QStringLiteral("Testbank")},
        {QStringLiteral("accountowner"), QStringLiteral("Erika Mustermann")},
        {QStringLiteral("postalcode"), QStringLiteral("51147")},
    };
    for (const auto& value : values) {
        if (lower == value.first)
            return value.first == QLatin1String("email") ? customer.email : value.second;
    }
    return QString();
}

// Fills the current page; answers what it did, for the log of the test.
inline QStringList fillPage(QWidget* page, const Customer& customer, bool loginPage)
{
    QStringList done;
    if (loginPage && customer.newUser) {
        for (QRadioButton* radio : page->findChildren<QRadioButton*>()) {
            if (radio->isVisible() && radio->objectName() == QLatin1String("newUserRadio") && !radio->isChecked()) {
                QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
                done << QStringLiteral("new user");
            }
        }
    }
    // A choice of radio buttons with none chosen yet (the pay methods): the
    // first one.
    if (!loginPage) {
        QList<QRadioButton*> choices;
        for (QRadioButton* radio : page->findChildren<QRadioButton*>()) {
            if (radio->isVisible() && radio->isEnabled())
                choices << radio;
        }
        const bool chosen = std::any_of(choices.cbegin(), choices.cend(), [](QRadioButton* radio) {
            return radio->isChecked();
        });
        if (!choices.isEmpty() && !chosen) {
            QTest::mouseClick(choices.first(), Qt::LeftButton, Qt::NoModifier, QPoint(8, choices.first()->height() / 2));
            done << QStringLiteral("chose ") + choices.first()->text();
        }
    }
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        if (box->isVisible() && box->isEnabled() && box->count() > 1 && box->currentText().trimmed().isEmpty()) {
            box->setCurrentIndex(1);
            done << QStringLiteral("box ") + box->objectName();
        }
    }
    for (QListWidget* list : page->findChildren<QListWidget*>()) {
        if (list->isVisible() && list->isEnabled() && list->count() > 0 && list->selectedItems().isEmpty()) {
            QListWidgetItem* first = list->item(0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(first).center());
            done << QStringLiteral("chose ") + first->text();
        }
    }
    // A new customer registers on the following pages: the login stays empty.
    const bool typeHere = !(loginPage && customer.newUser);
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        if (!typeHere || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || !edit->text().isEmpty())
            continue;
        QString key = edit->objectName();
        if (key.endsWith(QLatin1String("Edit")))
            key.chop(4);
        const QString value = fieldValue(key, customer);
        if (value.isEmpty())
            continue;
        QTest::mouseClick(edit, Qt::LeftButton);
        typeText(edit, value);
        done << QStringLiteral("typed ") + edit->objectName();
    }
    for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
        const QString text = box->text();
        if (box->isVisible() && box->isEnabled() && !box->isChecked()
            && (text.contains(QStringLiteral("AGB")) || text.contains(QStringLiteral("Geschäftsbedingungen")))) {
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
            done << QStringLiteral("ticked ") + text;
        }
    }
    return done;
}

// Drives every modal order wizard that appears until timeoutMs passed or
// stop() is called; the log lists "<page>: <what was done>".
class Driver : public QObject
{
public:
    explicit Driver(const Customer& customer = Customer())
        : m_customer(customer)
    {
        m_timer.setInterval(150);
        connect(&m_timer, &QTimer::timeout, this, &Driver::tick);
        m_timer.start();
        m_clock.start();
    }

    std::function<void(ETOrderWizard*, const QString& page)> onPage;
    QStringList pages;
    QStringList log;
    int timeoutMs = 600000;
    bool timedOut = false;

private:
    void tick()
    {
        auto* wizard = qobject_cast<ETOrderWizard*>(QApplication::activeModalWidget());
        if (!wizard || !wizard->isVisible())
            return;
        // A page that works while it shows (the processing) is met inside
        // the click that led to it: noted, not touched.
        if (m_busy) {
            ETWizardScreen* screen = wizard->currentScreen();
            if (screen && screen != m_lastScreen && screen != m_pressedOn) {
                m_lastScreen = screen;
                m_tries = 0;
                pages << screenName(screen);
                if (onPage)
                    onPage(wizard, screenName(screen));
            }
            return;
        }
        if (m_clock.elapsed() > timeoutMs) {
            timedOut = true;
            log << QStringLiteral("timed out");
            wizard->reject();
            return;
        }
        ETWizardScreen* screen = wizard->currentScreen();
        if (!screen)
            return;
        m_busy = true;
        const QString name = screenName(screen);
        if (screen != m_lastScreen) {
            m_lastScreen = screen;
            m_tries = 0;
            pages << name;
            if (onPage)
                onPage(wizard, name);
            const QStringList done = fillPage(screen->widget(), m_customer, name == QLatin1String("Login"));
            log << name + QStringLiteral(": ") + done.join(QStringLiteral(", "));
        }
        ++m_tries;
        m_pressedOn = screen;
        QPushButton* next = wizard->nextButton();
        QPushButton* finish = wizard->finishButton();
        if (next && next->isVisible() && next->isEnabled()) {
            QTest::mouseClick(next, Qt::LeftButton);
        } else if (finish && finish->isVisible() && finish->isEnabled() && wizard->isLastPage()) {
            QTest::mouseClick(finish, Qt::LeftButton);
        } else if (m_tries == 3) {
            // A page that asks for a search first (the stores near a
            // postal code): search, then choose from what was found.
            for (QPushButton* button : screen->widget()->findChildren<QPushButton*>()) {
                if (button->isVisible() && button->isEnabled() && button->text() == QLatin1String("Suchen")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    log << name + QStringLiteral(": searched, ")
                            + fillPage(screen->widget(), m_customer, false).join(QStringLiteral(", "));
                    break;
                }
            }
        } else if (m_tries == 40) {
            log << name + QStringLiteral(": stuck");
        }
        m_busy = false;
    }

    Customer m_customer;
    QTimer m_timer;
    QElapsedTimer m_clock;
    ETWizardScreen* m_lastScreen = nullptr;
    ETWizardScreen* m_pressedOn = nullptr;
    int m_tries = 0;
    bool m_busy = false;
};

} // namespace OrderWizardTest
