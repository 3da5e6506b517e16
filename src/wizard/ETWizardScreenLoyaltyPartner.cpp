/*
 * Shows one loyalty programme and checks, stores and sends the membership number entered for it.
 * Showing the page writes the key of the first listed programme to the customer record, and both
 * the picture and the number check read it from there, so atShow() has to run before
 * checkIntegrity(). The static checks work on plain strings and keep no state; numberMessage()
 * turns their verdict into the text that decides whether the user can go on.
 */
#include "ETWizardScreenLoyaltyPartner.h"

#include "ETCustomer.h"
#include "ETLoyaltyPartnerList.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

// These are compared with the list entries as whole values, in contains() and in the switch, and
// not combined as bits.
constexpr int loyaltyPayback = 1;
constexpr int loyaltyWebmiles = 2;
constexpr int loyaltyMilesAndMore = 4;

// Accepts only the ASCII digits, not those of other scripts that Qt also counts as digits. An
// empty text passes, so passesLuhn() tests for that itself.
bool loyaltyAllDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

ETWizardScreenLoyaltyPartner::ETWizardScreenLoyaltyPartner(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("loyaltyPartnerPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(5);
    grid->setContentsMargins(10, 10, 10, 10);
    m_description = new QLabel(page);
    m_description->setObjectName(QStringLiteral("loyaltyDescription"));
    m_description->setWordWrap(true);
    grid->addWidget(m_description, 0, 0, 1, 3, Qt::AlignVCenter);
    m_picture = new QLabel(page);
    m_picture->setObjectName(QStringLiteral("loyaltyPicture"));
    grid->addWidget(m_picture, 1, 0, 1, 2);
    setWidget(page);
    setLayout(grid);
    addField(QStringLiteral("loyalty_id"), 2, 0);
    addFieldMessages(3, 0, 4);
    // Text, picture, field and message stay together at the top of the page.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
}

ETWizardScreenLoyaltyPartner::~ETWizardScreenLoyaltyPartner() = default;

bool ETWizardScreenLoyaltyPartner::passesLuhn(const QString& digits)
{
    if (digits.isEmpty() || !loyaltyAllDigits(digits))
        return false;
    // Example "265": 6 doubled is 12, less 9 gives 3, plus 2 makes 5; 10 - 5 is 5, the last digit,
    // so it passes. The outer remainder matters when the sum ends in 0, where the check digit must
    // be 0 and not 10.
    int sum = 0;
    bool doubled = true;
    // From the second-to-last digit leftwards, every other one doubled.
    for (qsizetype i = digits.size() - 2; i >= 0; --i) {
        int value = digits.at(i).digitValue();
        if (doubled) {
            value *= 2;
            if (value > 9)
                value -= 9;
        }
        sum += value;
        doubled = !doubled;
    }
    return (10 - sum % 10) % 10 == digits.back().digitValue();
}

bool ETWizardScreenLoyaltyPartner::isValidPayback(const QString& number)
{
    // Membership is optional, so an empty field is valid. The same holds for the other programmes.
    if (number.isEmpty())
        return true;
    if (number.size() != 10)
        return false;
    // The prefix must be part of the check: its digits add 26 to the sum. "0000000004" passes,
    // since 10 - 6 is 4, although it would fail without the prefix.
    return passesLuhn(QStringLiteral("308342") + number);
}

bool ETWizardScreenLoyaltyPartner::isValidMilesAndMore(const QString& number)
{
    if (number.isEmpty())
        return true;
    if (number.size() != 9 && number.size() != 15 && number.size() != 16)
        return false;
    return passesLuhn(number);
}

bool ETWizardScreenLoyaltyPartner::isValidNumber(const QString& programmeKey, const QString& number)
{
    const QString key = programmeKey.toLower();
    if (key == QLatin1String("payback"))
        return isValidPayback(number);
    if (key == QLatin1String("milesandmore"))
        return isValidMilesAndMore(number);
    // This rule limits the length alone; letters are accepted.
    if (key == QLatin1String("webmiles"))
        return number.size() <= 16;
    return true;
}

// Tests in the same order as the checks: length, digits, check digit. Each message can thus rely
// on the earlier conditions. For the ten-digit programme "12345" reports 5 characters, and ten
// characters with a letter report the letter.
QString ETWizardScreenLoyaltyPartner::numberMessage(const QString& programmeKey, const QString& number)
{
    if (isValidNumber(programmeKey, number))
        return QString();
    const QString key = programmeKey.toLower();
    if (key == QLatin1String("payback")) {
        if (number.size() != 10)
            return tr("Die PAYBACK Kundennummer hat 10 Ziffern, Sie haben %1 Zeichen eingegeben.").arg(number.size());
        if (!loyaltyAllDigits(number))
            return tr("Die PAYBACK Kundennummer besteht nur aus Ziffern.");
        return tr("Diese PAYBACK Kundennummer gibt es nicht. Bitte prüfen Sie Ihre Eingabe.");
    }
    if (key == QLatin1String("milesandmore")) {
        if (number.size() != 9 && number.size() != 15 && number.size() != 16)
            return tr("Die Miles & More Kartennummer hat 9, 15 oder 16 Ziffern, Sie haben %1 Zeichen eingegeben.")
                .arg(number.size());
        if (!loyaltyAllDigits(number))
            return tr("Die Miles & More Kartennummer besteht nur aus Ziffern.");
        return tr("Diese Miles & More Kartennummer gibt es nicht. Bitte prüfen Sie Ihre Eingabe.");
    }
    // Only the programme with the length limit gets here, since a key without a rule has already
    // passed above.
    return tr("Die webmiles Nutzerkennung hat höchstens 16 Zeichen.");
}

bool ETWizardScreenLoyaltyPartner::appropriate()
{
    // One known programme anywhere in the list is enough for the offer; the delivery type and the
    // kind of order must fit as well.
    const QList<int> types = ETLoyaltyPartnerList::instance()->types();
    const bool offered = types.contains(loyaltyMilesAndMore) || types.contains(loyaltyWebmiles)
        || types.contains(loyaltyPayback);
    return ETOrderGroup::instance()->deliveryType() == 1 && (isCDOrder() || isOrderBranch()) && offered;
}

void ETWizardScreenLoyaltyPartner::updateTexts(int type)
{
    // The picture follows the key in the customer record while the texts follow the type passed
    // in, so the caller must store the matching key first.
    const QString key = ETCustomer::instance()->value(QStringLiteral("loyalty_type"));
    m_picture->setPixmap(QPixmap(ETPlatformIndependent::instance()->resourcePath(
        QStringLiteral("icons/shared/loyaltypartner_") + key + QStringLiteral(".png"), false)));

    QString headline;
    QString request;
    QString label;
    switch (type) {
    case loyaltyPayback:
        headline = tr("Wenn Sie Besitzer einer PAYBACK Karte sind können Sie Punkte sammeln!");
        request = tr("Bitte geben Sie dazu Ihre <b>10-stellige</b> PAYBACK Kundennummer ein.");
        label = tr("Kundennummer");
        break;
    case loyaltyWebmiles:
        headline = tr("Wenn Sie Mitglied bei webmiles sind, können Sie hier wertvolle webmiles sammeln!");
        request = tr("Bitte geben Sie dazu Ihre webmiles Nutzerkennung ein.");
        label = tr("Nutzerkennung");
        break;
    case loyaltyMilesAndMore:
        headline = tr("Wenn Sie Mitglied bei Miles & More sind, können Sie hier wertvolle Meilen sammeln!");
        request = tr("Bitte geben Sie dazu Ihre Miles & More Kartennummer ein.");
        label = tr("Kartennummer");
        break;
    // A type without texts of its own leaves the description empty and gives the field a general
    // label.
    default:
        label = tr("Partner-Kennung");
        break;
    }
    m_description->setText(QStringLiteral("<qt><b>%1</b><p>%2</qt>").arg(headline, request));
    if (auto* fieldLabel = qobject_cast<QLabel*>(findField(widget(), QStringLiteral("loyalty_idDescription"))))
        fieldLabel->setText(label);
}

bool ETWizardScreenLoyaltyPartner::atShow()
{
    const QList<int> types = ETLoyaltyPartnerList::instance()->types();
    // With an empty list the stored programme and the present texts stay as they are; the fields
    // are loaded in either case.
    if (!types.isEmpty()) {
        const int type = types.first();
        ETCustomer::instance()->setValue(QStringLiteral("loyalty_type"), ETLoyaltyPartnerList::programmeKey(type));
        updateTexts(type);
    }
    loadFields();
    return true;
}

bool ETWizardScreenLoyaltyPartner::checkIntegrity()
{
    if (!fieldsValid())
        return false;
    // If the field cannot be found, the number counts as empty and passes.
    const auto* edit = qobject_cast<QLineEdit*>(findField(widget(), QStringLiteral("loyalty_idEdit")));
    const QString number = edit ? edit->text() : QString();
    const QString message = numberMessage(ETCustomer::instance()->value(QStringLiteral("loyalty_type")), number);
    // "Weiter >" stays off with a word of why.
    if (auto* line = widget()->findChild<QLabel*>(QString::fromLatin1(ETCustomer::FieldMessagesName))) {
        line->setText(message.toHtmlEscaped());
        line->setVisible(!message.isEmpty());
    }
    return message.isEmpty();
}

bool ETWizardScreenLoyaltyPartner::atNext()
{
    // An unchanged number needs no request, so going back and forth does not send it again.
    if (fieldsUnchanged())
        return true;
    storeFields();
    ETCustomer* customer = ETCustomer::instance();
    // Once the number is deleted, the programme key goes too, so that the record names no
    // programme without a number.
    if (customer->value(QStringLiteral("loyalty_id")).isEmpty())
        customer->setValue(QStringLiteral("loyalty_type"), QString());
    // Outside the order branch the change stays in the customer record and nothing is sent from
    // here.
    if (!isOrderBranch())
        return true;
    ETNetworkingFactory factory(labSession());
    ETNetworkingController controller(factory.createUserChangeAction(0));
    return controller.execute();
}
