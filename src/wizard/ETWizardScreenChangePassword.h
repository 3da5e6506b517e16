#pragma once

#include "ETWizardScreenOrder.h"

#include <QString>

class QCheckBox;
class QLineEdit;

// A logged-in customer changes login, password and (with the security
// question as the way to recover a password) the security question. Each
// change is ticked first; a ticked change needs its fields filled (the new
// password twice alike). The page applies only when the address page's box
// for changing the login data is ticked, and only on the order branch.
// Going on sends one change request with the ticked changes; on success the
// customer record takes the new e-mail and password (in memory).
class ETWizardScreenChangePassword : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    explicit ETWizardScreenChangePassword(ETWizard* wizard);
    ~ETWizardScreenChangePassword() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;
    bool appropriate() override;

    bool isActive() const { return m_active; }

public slots:
    void enableSecurity(bool on);
    void enableLogin(bool on);
    void enablePassword(bool on);
    bool loginCorrect();
    bool passwordCorrect();
    bool securityCorrect();
    // Driven by the address page's box for changing the login data.
    void activateThisScreen(bool on);

private:
    // Enables the field's label and entry widget when both exist.
    void enableField(const QString& key, bool on);
    QLineEdit* edit(const QString& key) const;
    QString text(const QString& key) const;

    QCheckBox* m_loginBox = nullptr;
    QCheckBox* m_passwordBox = nullptr;
    QCheckBox* m_securityBox = nullptr;
    bool m_active = false;
};
