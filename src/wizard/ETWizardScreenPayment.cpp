#include "ETWizardScreenPayment.h"

#include "ETAPMBill.h"
#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETCurrencyConfig.h"
#include "ETCustomer.h"
#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderingDetailItem.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The ordering details' name of paying at the store on pick-up, and how the
// page shows it.
const QString paymentStorePickUp = QStringLiteral("Filialabholung");

QString paymentStorePickUpText()
{
    return ETWizardScreenPayment::tr("In der Filiale bezahlen");
}

// The pay methods whose account owner may have to be the customer.
bool paymentIsDebit(int payMethod)
{
    return payMethod == 2 || payMethod == 12;
}

} // namespace

ETWizardScreenPayment::ETWizardScreenPayment(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("paymentPage"));
    auto* layout = new QVBoxLayout(page);
    auto* intro = new QLabel(tr("<qt>Bitte wählen Sie aus, wie Sie bezahlen möchten:<p></qt>"), page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* box = new QGroupBox(tr("Bezahlarten"), page);
    auto* grid = new QGridLayout(box);
    grid->setSpacing(20);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(box, 1);

    m_billingAddressNote = new QLabel(page);
    m_billingAddressNote->setObjectName(QStringLiteral("billingAddressNote"));
    m_billingAddressNote->setWordWrap(true);
    m_billingAddressNote->hide();
    layout->addWidget(m_billingAddressNote);

    m_group = new QButtonGroup(page);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            updateBillingAddressNote();
    });
    m_grid = grid;
    m_box = box;
    fillOptions();
    setWidget(page);
}

void ETWizardScreenPayment::updateBillingAddressNote()
{
    QAbstractButton* checked = m_group->checkedButton();
    const ETOrderingDetailItem* chosen = checked ? entryOfButton(checked) : nullptr;
    QStringList elsewhere;
    if (chosen && ETOrderGroup::instance()->deliveryType() == 1
        && !ETOrderGroup::payMethodDeliversElsewhere(chosen->payMethodId())) {
        for (QRadioButton* button : std::as_const(m_buttons)) {
            const ETOrderingDetailItem* entry = entryOfButton(button);
            if (entry && button->isEnabled() && ETOrderGroup::payMethodDeliversElsewhere(entry->payMethodId())
                && !elsewhere.contains(entry->name))
                elsewhere << entry->name;
        }
    }
    if (elsewhere.isEmpty()) {
        m_billingAddressNote->hide();
        return;
    }
    const QString last = elsewhere.takeLast();
    const QString named = elsewhere.isEmpty() ? last : tr("%1 oder %2").arg(elsewhere.join(QStringLiteral(", ")), last);
    m_billingAddressNote->setText(tr("<qt><b>Hinweis:</b> Bei Zahlung per %1 liefern wir nur an Ihre "
                                     "Rechnungsadresse. Eine andere Lieferadresse können Sie bei Zahlung per %2 "
                                     "angeben.</qt>")
                                      .arg(chosen->name.toHtmlEscaped(), named.toHtmlEscaped()));
    m_billingAddressNote->show();
}

void ETWizardScreenPayment::fillOptions()
{
    for (QRadioButton* button : std::as_const(m_buttons)) {
        m_group->removeButton(button);
        delete button;
    }
    qDeleteAll(m_icons);
    m_buttons.clear();
    m_icons.clear();
    m_entries.clear();
    m_detailsLoad = ETOrderingDetails::instance()->loadCount();
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    const QList<const ETOrderingDetailItem*> methods = availableMethods();
    for (int i = 0; i < methods.size(); ++i) {
        const ETOrderingDetailItem* entry = methods.at(i);
        const int row = i / 2;
        const int column = (i % 2) * 2;

        auto* icon = new QLabel(m_box);
        if (!entry->icon.isEmpty()) {
            const QPixmap picture(platform->resourcePath(QStringLiteral("icons/payment/%1").arg(entry->icon), false));
            if (!picture.isNull()) {
                icon->setPixmap(picture.scaledToHeight(40, Qt::SmoothTransformation));
                icon->setToolTip(entry->name);
            }
        }
        m_grid->addWidget(icon, row, column, Qt::AlignLeft | Qt::AlignVCenter);
        m_icons << icon;

        auto* button = new QRadioButton(optionText(*entry), m_box);
        m_grid->addWidget(button, row, column + 1, Qt::AlignVCenter);
        m_group->addButton(button);
        button->setChecked(true);
        m_buttons << button;
        m_entries.insert(button, entry);
    }
    // The options stay together at the top of the box.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_grid->setRowStretch(row, 0);
    m_grid->setRowStretch(int((methods.size() + 1) / 2), 1);
}

ETWizardScreenPayment::~ETWizardScreenPayment() = default;

QList<const ETOrderingDetailItem*> ETWizardScreenPayment::availableMethods()
{
    const ETOrderGroup* cart = ETOrderGroup::instance();
    return ETOrderingDetails::instance()->permittedPayMethods(cart->inputSource(), cart->deliveryType());
}

QString ETWizardScreenPayment::optionText(const ETOrderingDetailItem& entry)
{
    QString text = entry.name == paymentStorePickUp ? paymentStorePickUpText() : entry.name;
    if (ETApplicationConfig::instance()->bankAccountOwnerHasToBeCustomer() && paymentIsDebit(entry.payMethodId()))
        text += QLatin1Char(' ') + tr("(Der Kontoinhaber muss der Auftraggeber sein)");
    // Every order of the cart pays the fee of its own key account: the
    // option shows what the choice costs in all, and what each order pays.
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    const QList<ETOrder*> orders = ETOrderGroup::instance()->nonEmptyOrders();
    int surcharge = 0;
    int paying = 0;
    QSet<int> fees;
    for (ETOrder* order : orders) {
        const int fee = accounts->productPrice(order->keyAccount(), entry.payMethodId());
        if (fee < 1 || ETAPMBill(order).isFree())
            continue;
        surcharge += fee;
        fees.insert(fee);
        ++paying;
    }
    if (orders.isEmpty())
        surcharge = accounts->productPrice(ETOrderGroup::instance()->firstKeyAccount(), entry.payMethodId());
    // Radio buttons show plain text.
    ETCurrencyConfig* currency = ETCurrencyConfig::instance();
    if (paying > 1 && fees.size() == 1)
        text += tr(" (+%1 für %2 Bestellungen, je %3)")
                    .arg(currency->formatPrice(surcharge, false))
                    .arg(paying)
                    .arg(currency->formatPrice(*fees.cbegin(), false));
    else if (paying > 1)
        text += tr(" (+%1 für %2 Bestellungen)").arg(currency->formatPrice(surcharge, false)).arg(paying);
    else if (surcharge >= 1)
        text += QStringLiteral(" (+%1)").arg(currency->formatPrice(surcharge, false));
    return text;
}

const ETOrderingDetailItem* ETWizardScreenPayment::entryOfButton(const QAbstractButton* button) const
{
    return m_entries.value(button, nullptr);
}

bool ETWizardScreenPayment::appropriate()
{
    // Nothing to pay, or nothing to choose: the cart keeps the pay method
    // of its order way.
    if (ETOrderGroup::instance()->grandTotal() < 1)
        return false;
    return availableMethods().size() >= 2;
}

bool ETWizardScreenPayment::atShow()
{
    // The ordering details are read again at the lab's login, after the
    // page was made: options made from the earlier records would show
    // outdated methods (or none) and point at records that are gone.
    QList<const ETOrderingDetailItem*> shown;
    for (QRadioButton* button : std::as_const(m_buttons))
        shown << m_entries.value(button);
    if (m_detailsLoad != ETOrderingDetails::instance()->loadCount() || shown != availableMethods())
        fillOptions();
    // The surcharges as now charged (a coupon given at the login may have
    // made an order free).
    for (QRadioButton* button : std::as_const(m_buttons)) {
        if (const ETOrderingDetailItem* entry = entryOfButton(button))
            button->setText(optionText(*entry));
    }
    // Products that cannot be picked up at a store leave only the options
    // of a real pay method: not the store pick-up (whose shown text is not
    // its entry's name) and none of pay method 0.
    const bool unavailable = ETOrderGroup::instance()->hasUnavailableProducts();
    for (QRadioButton* button : std::as_const(m_buttons)) {
        const ETOrderingDetailItem* entry = entryOfButton(button);
        const bool found = entry && button->text().startsWith(entry->name);
        button->setEnabled((found && entry->payMethodId() != 0) || !unavailable);
    }
    checkCartPayMethod();
    // A checked option that was just switched off must not be ordered with:
    // the first option left on takes its place.
    QAbstractButton* checked = m_group->checkedButton();
    if (checked && !checked->isEnabled()) {
        for (QRadioButton* button : std::as_const(m_buttons)) {
            if (button->isEnabled()) {
                button->setChecked(true);
                break;
            }
        }
    }
    updateBillingAddressNote();
    return true;
}

void ETWizardScreenPayment::checkCartPayMethod()
{
    const int payMethod = ETOrderGroup::instance()->payMethod();
    // Of several cards (or transfer methods) the one the customer chose.
    QString brand;
    if (payMethod == 1)
        brand = ETCustomer::instance()->value(QStringLiteral("cardtype"));
    else if (payMethod == 9)
        brand = ETCustomer::instance()->value(QStringLiteral("otf_method"));
    QRadioButton* chosen = nullptr;
    for (QRadioButton* button : std::as_const(m_buttons)) {
        const ETOrderingDetailItem* entry = entryOfButton(button);
        if (!entry || entry->payMethodId() != payMethod || !button->isEnabled())
            continue;
        // The last of them, unless the customer's own comes first.
        chosen = button;
        if (!brand.isEmpty() && entry->brand == brand)
            break;
    }
    if (chosen)
        chosen->setChecked(true);
}

bool ETWizardScreenPayment::atNext()
{
    QAbstractButton* checked = m_group->checkedButton();
    const ETOrderingDetailItem* entry = checked && checked->isEnabled() ? entryOfButton(checked) : nullptr;
    if (!entry) {
        qWarning("ETWizardScreenPayment::atNext(): ETOrderingDetailItem* == NULL");
        return false;
    }
    const int payMethod = entry->payMethodId();
    ETOrderGroup::instance()->setPayMethod(payMethod);
    ETConfigGeneral::instance()->setLastPayment(payMethod);
    if (payMethod == 1)
        ETCustomer::instance()->setValue(QStringLiteral("cardtype"), entry->brand);
    else if (payMethod == 9)
        ETCustomer::instance()->setValue(QStringLiteral("otf_method"), entry->brand);
    return true;
}
