#pragma once

#include "ETWizardScreenNetBranch.h"

#include <QList>
#include <QString>

class ETNetworkingAction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The first page of the online and CD-by-mail wizards: e-mail address,
// password and coupon number. In the account mode the user also chooses
// between logging in, registering as a new user and recovering a forgotten
// password, in the ways the sign-on options allow; the simple mode only logs
// in. Going on opens the lab session for the master key account: the lab's
// own login, the telecom partner's single sign-on or the retail partner's
// login, the coupon check, the ordering details and the price list, in one
// run of the networking controller. Every showing of the page ends all
// open lab sessions first, so each pass starts afresh.
//
// The password typed here lives only in the customer record's memory; the
// record never writes it to the settings store.
class ETWizardScreenLogin : public ETWizardScreenNetBranch
{
    Q_OBJECT

public:
    ETWizardScreenLogin(ETWizard* wizard, bool simpleMode);
    ~ETWizardScreenLogin() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atBack() override;
    bool atShow() override;

    bool isSimpleMode() const { return m_simpleMode; }
    // The box "Passwort vergessen!" exists and is ticked, and the
    // registered-user choice is absent or chosen.
    bool isPasswordForgottenChosen() const;
    // The new-user choice exists and is chosen.
    bool isNewUserChosen() const;

public slots:
    // Typing credentials chooses the login (when the choice exists).
    void enableRegisteredRadioButton(const QString& text);
    void openBrowserNewPassword();
    void openBrowserNewUser();

private:
    // The widget under the password for a forgotten password, by the
    // password strategy.
    QWidget* createRecoveryWidget(QWidget* page, int strategy, const QString& target);
    // The widget beside the new-user choice, by the registration strategy;
    // null when the strategy shows nothing.
    QWidget* createNewUserWidget(QWidget* page, int strategy, const QString& target);
    // The lab requests of the login proper, after the customer record took
    // the typed e-mail and password; false when the partner's single sign-on
    // refused them (nothing to send then).
    bool collectLoginActions(QList<ETNetworkingAction*>& actions, int keyAccount, const QString& email,
                             const QString& password, const QString& couponCode, int connectStrategy);

    bool m_simpleMode;
    QLineEdit* m_emailEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_couponEdit = nullptr;
    QCheckBox* m_forgottenBox = nullptr;
    QButtonGroup* m_userGroup = nullptr;
    QRadioButton* m_newUserRadio = nullptr;
    QRadioButton* m_registeredRadio = nullptr;
};
