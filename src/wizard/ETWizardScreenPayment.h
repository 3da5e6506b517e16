#pragma once

#include "ETWizardScreenOrder.h"

#include <QHash>
#include <QList>
#include <QString>

class ETOrderingDetailItem;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;

// The wizard page on which the user chooses how to pay: one radio button
// per pay method that the ordering details permit for the cart's order way,
// each with its icon, its name (store pick-up shown as "In der Filiale
// bezahlen"), an optional note and its surcharge as the orders will be
// charged it (each order of the cart pays its key account's fee: with
// several, the sum and what each pays). The option of the
// cart's pay method starts checked (of several cards or transfer methods
// the customer's own, else the last of them), the last one when the cart's
// pay method is none of them: the cart page's totals, priced with the
// cart's pay method, are what the order charges when the customer keeps
// the choice. The choice becomes the cart's pay method and the general
// preferences' last payment; a credit card or an online transfer also
// gives the customer's card type or transfer method. The page is skipped
// when there is nothing to pay or nothing to choose.
// A parcel paid by invoice (or any way that does not allow another
// delivery address) goes to the billing address: while such an option is
// checked on a mail order that other options could send elsewhere, a note
// below the options says so and names those options, so that a customer
// who gave another address knows it is not used.

class ETWizardScreenPayment : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    explicit ETWizardScreenPayment(ETWizard* wizard);
    ~ETWizardScreenPayment() override;

    bool atNext() override;
    bool atShow() override;
    bool appropriate() override;

    // The ordering details' pay methods for the cart's input source and
    // delivery, in their order.
    static QList<const ETOrderingDetailItem*> availableMethods();
    // What the radio button of an entry says: its name, the note about the
    // account owner, the surcharge of the cart's orders.
    static QString optionText(const ETOrderingDetailItem& entry);

    // The radio buttons and icon labels in entry order, for the page's
    // users and tests.
    QList<QRadioButton*> buttons() const { return m_buttons; }
    QList<QLabel*> iconLabels() const { return m_icons; }
    // The note that the checked option delivers to the billing address only.
    QLabel* billingAddressNote() const { return m_billingAddressNote; }

private:
    // One icon and radio button per available pay method, the last checked;
    // earlier ones are removed.
    void fillOptions();
    // Checks the enabled option of the cart's pay method, if there is one.
    void checkCartPayMethod();
    // Shows or hides the billing-address note for the checked option.
    void updateBillingAddressNote();
    // The entry a button was made from; null for a foreign button.
    const ETOrderingDetailItem* entryOfButton(const QAbstractButton* button) const;

    QButtonGroup* m_group = nullptr;
    QGridLayout* m_grid = nullptr;
    QGroupBox* m_box = nullptr;
    QList<QRadioButton*> m_buttons;
    QList<QLabel*> m_icons;
    QLabel* m_billingAddressNote = nullptr;
    QHash<const QAbstractButton*, const ETOrderingDetailItem*> m_entries;
    // The details' load count the options were made at.
    int m_detailsLoad = -1;
};
