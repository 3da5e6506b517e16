#include "ETCustomerWidgetHandlerLineEdit.h"

#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETCustomerDescription.h"
#include "ETWidgetFactory.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QWidget* ETCustomerWidgetHandlerLineEdit::createWidget(QObject* receiver)
{
    const QByteArray name = (key() + QStringLiteral("Edit")).toLatin1();
    QLineEdit* edit = ETWidgetFactory::instance()->createLineEdit(ETCustomerDescription::width(key()), page(),
                                                                  name.constData(), receiver);
    edit->setEchoMode(key().contains(QLatin1String("password")) ? QLineEdit::Password : QLineEdit::Normal);
    edit->setMaxLength(ETCustomerDescription::maxLength(key()));
    if (const auto pattern = ETCustomerDescription::regExp(key()))
        edit->setValidator(new QRegularExpressionValidator(*pattern, page()));
    if (key() == QLatin1String("zip")) {
        // The postal code follows the billing country as long as its field
        // lives: the field owns this handler from here on.
        setParent(edit);
        connect(customer(), &ETCustomer::countryChanged, this, &ETCustomerWidgetHandlerLineEdit::setRegExpForCountry);
        setRegExpForCountry(ETCountryRegistry::instance()->defaultCountryName());
    }
    return edit;
}

void ETCustomerWidgetHandlerLineEdit::setRegExpForCountry(const QString& country)
{
    auto* edit = qobject_cast<QLineEdit*>(widget());
    if (!edit)
        return;
    const QString pattern = ETCountryRegistry::instance()->zipPatternOfName(country);
    const QRegularExpression expression(pattern);
    const QValidator* previous = edit->validator();
    if (!pattern.isEmpty() && expression.isValid()) {
        edit->setEnabled(true);
        auto* validator = new QRegularExpressionValidator(expression, page());
        edit->setValidator(validator);
        QString text = edit->text();
        int position = 0;
        if (validator->validate(text, position) == QValidator::Invalid)
            edit->clear();
    } else {
        edit->setEnabled(false);
        edit->setValidator(nullptr);
        edit->clear();
    }
    delete previous;
}

void ETCustomerWidgetHandlerLineEdit::loadFromCustomer()
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget()))
        edit->setText(customerValue().trimmed());
}

QString ETCustomerWidgetHandlerLineEdit::value()
{
    auto* edit = qobject_cast<QLineEdit*>(widget());
    return edit ? edit->text() : QString();
}

bool ETCustomerWidgetHandlerLineEdit::isValid()
{
    auto* edit = qobject_cast<QLineEdit*>(widget());
    if (!edit || !edit->isEnabled())
        return true;
    QString text = edit->text();
    if (customer()->isMandatory(key())) {
        QString other;
        if (key() == QLatin1String("password"))
            other = QStringLiteral("passwordCheckEdit");
        else if (key() == QLatin1String("passwordCheck"))
            other = QStringLiteral("passwordEdit");
        if (!other.isEmpty()) {
            if (auto* confirmation = qobject_cast<QLineEdit*>(findField(page(), other));
                confirmation && confirmation->text() != text)
                return false;
        }
        if (text.isEmpty())
            return false;
    }
    if (isEmailKey(key()) && !text.isEmpty() && !isEmailAddress(text))
        return false;
    // A pattern counts for optional fields too: an incomplete entry is
    // no entry.
    if (const QValidator* validator = edit->validator()) {
        int position = 0;
        return validator->validate(text, position) == QValidator::Acceptable;
    }
    return true;
}

QString ETCustomerWidgetHandlerLineEdit::message()
{
    auto* edit = qobject_cast<QLineEdit*>(widget());
    if (!edit || !edit->isEnabled())
        return QString();
    const QString text = edit->text();
    if (isEmailKey(key()) && !text.isEmpty() && !isEmailAddress(text))
        return tr("Bitte geben Sie eine gültige E-Mail-Adresse ein (z. B. name@beispiel.de).");
    // The password tells about its confirmation once both are typed.
    if (key() == QLatin1String("password") && customer()->isMandatory(key())) {
        auto* confirmation = qobject_cast<QLineEdit*>(findField(page(), QStringLiteral("passwordCheckEdit")));
        if (confirmation && confirmation->isEnabled() && !confirmation->text().isEmpty() && confirmation->text() != text)
            return tr("Die beiden Passwörter stimmen nicht überein.");
    }
    return QString();
}

bool ETCustomerWidgetHandlerLineEdit::isEmailKey(const QString& key)
{
    return key == QLatin1String("email") || key == QLatin1String("contact_email");
}

bool ETCustomerWidgetHandlerLineEdit::isEmailAddress(const QString& text)
{
    static const QRegularExpression address(
        QRegularExpression::anchoredPattern(QStringLiteral("[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+")));
    return address.match(text).hasMatch();
}
