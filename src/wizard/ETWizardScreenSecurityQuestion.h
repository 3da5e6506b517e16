#pragma once

#include "ETWizardScreenNetSecurityBranch.h"

class QLabel;
class QLineEdit;

// The first page after "Passwort vergessen!" when the password is recovered
// by the security question: the lab tells the question of the login e-mail
// (without it the page is not shown), the user answers it, and the lab,
// when the answer is right, sends a new password to that address.
class ETWizardScreenSecurityQuestion : public ETWizardScreenNetSecurityBranch
{
    Q_OBJECT

public:
    explicit ETWizardScreenSecurityQuestion(ETWizard* wizard);
    ~ETWizardScreenSecurityQuestion() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;

private:
    QLabel* m_questionLabel = nullptr;
    QLineEdit* m_answerEdit = nullptr;
};
