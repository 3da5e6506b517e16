#include "ETCustomerWidgetHandlerLineEdit.h"

#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETCustomerDescription.h"
#include "ETWidgetFactory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Set while the last key typed into a field was refused: told until the
// field's text changes.
constexpr const char* customerLineEditRefused = "customerRefusedKey";

bool customerLineEditIsPhoneKey(const QString& key)
{
    return key == QLatin1String("phone") || key == QLatin1String("cellularphone") || key == QLatin1String("fax");
}

// The postal codes that follow a country: the billing one and the delivery
// one.
bool customerLineEditIsZipKey(const QString& key)
{
    return key == QLatin1String("zip") || key == QLatin1String("shipzip");
}

} // namespace

QWidget* ETCustomerWidgetHandlerLineEdit::createWidget(QObject* receiver)
{
    const QByteArray name = (key() + QStringLiteral("Edit")).toLatin1();
    QLineEdit* edit = ETWidgetFactory::instance()->createLineEdit(ETCustomerDescription::width(key()), page(),
                                                                  name.constData(), receiver);
    edit->setEchoMode(key().contains(QLatin1String("password")) ? QLineEdit::Password : QLineEdit::Normal);
    edit->setMaxLength(ETCustomerDescription::maxLength(key()));
    if (const auto pattern = ETCustomerDescription::regExp(key()))
        edit->setValidator(new QRegularExpressionValidator(*pattern, page()));
    // A refused key changes no text: noted first, then the form is checked
    // again, so that its message line says why nothing came. A change of
    // the text ends the note: an edit before the form's check of it (the
    // field's edit comes before its change), any other change after.
    connect(edit, &QLineEdit::inputRejected, edit, [edit] { edit->setProperty(customerLineEditRefused, true); });
    connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setProperty(customerLineEditRefused, false); });
    connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setProperty(customerLineEditRefused, false); });
    if (receiver) {
        const QMetaObject* meta = receiver->metaObject();
        const int check = meta->indexOfSlot("checkIntegrity()");
        if (check >= 0)
            QObject::connect(edit, QMetaMethod::fromSignal(&QLineEdit::inputRejected), receiver, meta->method(check));
    }
    if (customerLineEditIsZipKey(key())) {
        // The postal code follows its country (the billing or the delivery
        // one) as long as its field lives: the field owns this handler from
        // here on. Both country boxes start at the default country.
        setParent(edit);
        if (key() == QLatin1String("zip"))
            connect(customer(), &ETCustomer::countryChanged, this,
                    &ETCustomerWidgetHandlerLineEdit::setRegExpForCountry);
        else
            connect(customer(), &ETCustomer::shipCountryChanged, this,
                    &ETCustomerWidgetHandlerLineEdit::setRegExpForCountry);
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
    // The delivery postal code is on only while the parcel goes to another
    // address: its page switches it, whatever the country.
    const bool billing = key() == QLatin1String("zip");
    if (!pattern.isEmpty() && expression.isValid()) {
        if (billing)
            edit->setEnabled(true);
        auto* validator = new QRegularExpressionValidator(expression, page());
        edit->setValidator(validator);
        QString text = edit->text();
        int position = 0;
        if (validator->validate(text, position) == QValidator::Invalid)
            edit->clear();
    } else {
        // The billing postal code of such a country is not asked; the
        // delivery postal code is, and takes any text.
        edit->setValidator(nullptr);
        if (billing) {
            edit->setEnabled(false);
            edit->clear();
        }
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
    // A key refused just now, or an entry the pattern takes only in part:
    // what the field takes.
    const bool refused = edit->property(customerLineEditRefused).toBool();
    const auto* validator = qobject_cast<const QRegularExpressionValidator*>(edit->validator());
    QString checked = text;
    int position = 0;
    const bool incomplete = validator && !text.isEmpty()
                            && validator->validate(checked, position) != QValidator::Acceptable;
    if (refused && edit->maxLength() > 0 && text.size() >= edit->maxLength())
        return tr("„%1“ hat höchstens %2 Zeichen.").arg(ETCustomerDescription::label(key())).arg(edit->maxLength());
    if ((refused || incomplete) && validator)
        return inputRule(key(), validator->regularExpression().pattern(), formCountry());
    return QString();
}

QString ETCustomerWidgetHandlerLineEdit::formCountry() const
{
    const QString boxName = key() == QLatin1String("shipzip") ? QStringLiteral("shipcountryEdit")
                                                               : QStringLiteral("countryEdit");
    if (auto* box = qobject_cast<QComboBox*>(findField(page(), boxName)))
        return box->currentText();
    return ETCountryRegistry::instance()->defaultCountryName();
}

QString ETCustomerWidgetHandlerLineEdit::inputRule(const QString& key, const QString& pattern, const QString& country)
{
    const QString label = ETCustomerDescription::label(key);
    if (customerLineEditIsPhoneKey(key))
        return tr("Im Feld „%1“ sind nur Ziffern, Leerzeichen und die Zeichen + - ( ) / möglich.").arg(label);
    // A number of digits, fixed or within bounds ("\d{5}", "\d{3,4}"), also
    // as the validator holds it, anchored.
    static const QRegularExpression anchored(
        QRegularExpression::anchoredPattern(QStringLiteral("\\\\A\\(\\?:(.*)\\)\\\\z")));
    const QRegularExpressionMatch inner = anchored.match(pattern);
    const QString bare = inner.hasMatch() ? inner.captured(1) : pattern;
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern(QStringLiteral("(?:\\\\d|\\[0-9\\])\\{(\\d+)(?:,(\\d+))?\\}")));
    const QRegularExpressionMatch match = digits.match(bare);
    const bool zip = customerLineEditIsZipKey(key);
    if (match.hasMatch()) {
        const QString least = match.captured(1);
        const QString most = match.captured(2);
        if (zip && !country.isEmpty())
            return most.isEmpty() ? tr("Die Postleitzahl in %1 hat %2 Ziffern.").arg(country, least)
                                  : tr("Die Postleitzahl in %1 hat %2 bis %3 Ziffern.").arg(country, least, most);
        return most.isEmpty() ? tr("„%1“ besteht aus %2 Ziffern.").arg(label, least)
                              : tr("„%1“ besteht aus %2 bis %3 Ziffern.").arg(label, least, most);
    }
    if (zip && !country.isEmpty())
        return tr("Diese Postleitzahl passt nicht zu %1.").arg(country);
    return tr("Die Eingabe in „%1“ hat nicht die Form, die das Feld verlangt.").arg(label);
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
