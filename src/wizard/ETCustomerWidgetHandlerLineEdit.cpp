#include "ETCustomerWidgetHandlerLineEdit.h"

#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETCustomerDescription.h"
#include "ETWidgetFactory.h"

#include <QLineEdit>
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
    // A pattern counts for optional fields too: an incomplete entry is
    // no entry.
    if (const QValidator* validator = edit->validator()) {
        int position = 0;
        return validator->validate(text, position) == QValidator::Acceptable;
    }
    return true;
}
