#pragma once

#include "ETWizardScreenOrder.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

class QWidget;

// The customer's billing address. For a logged-in customer the page fetches
// the address from the lab ("userinfo") and sends changes back
// ("userchange"); on the CD-burn path it shows the address kept on this
// computer, offers to keep the new one there ("persönliche Daten auf der
// Festplatte speichern") and to take back one of the recently used
// addresses. With extras the page also asks for the e-mail address, a
// coupon code and the newsletter consent; with the login-data box it offers
// to change the login data (the password-change screen follows that box).
// Not editable: every field is shown disabled.
class ETWizardScreenAddress : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    ETWizardScreenAddress(ETWizard* wizard, QWidget* parent, bool withExtras, bool withLoginDataBox, bool editable);
    ~ETWizardScreenAddress() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;
    bool appropriate() override;

    // Null when the page has none.
    QCheckBox* saveDataBox() const { return m_saveDataBox; }
    QPushButton* recentAddressesButton() const { return m_recentButton; }
    QCheckBox* loginDataBox() const { return m_loginDataBox; }

private:
    QPointer<QCheckBox> m_saveDataBox;
    QPointer<QPushButton> m_recentButton;
    QPointer<QCheckBox> m_loginDataBox;
};
