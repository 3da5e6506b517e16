/*
 * Lets a customer change login, password and, where offered, the security question, each behind
 * its own check box. Ticking a box enables its fields and has the wizard check the page again;
 * checkIntegrity then demands entries only for the ticked parts. atNext sends one request for
 * everything ticked and updates the customer record after it succeeded. The page stays out of the
 * path until activateThisScreen has switched it on. Fields are found by name, so the key given to
 * addField must match the one used later.
 */
#include "ETWizardScreenChangePassword.h"

#include "ETCustomer.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETSignOnOptions.h"
#include "ETWizard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

ETWizardScreenChangePassword::ETWizardScreenChangePassword(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("changePasswordPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(8);
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(8, 2);
    // Columns 3 and 4 get the most width, 5 parts each of 17; the outer columns 0 and 5 get one
    // part each.
    const int columnStretch[] = {1, 1, 4, 5, 5, 1};
    for (int column = 0; column < 6; ++column)
        grid->setColumnStretch(column, columnStretch[column]);
    setWidget(page);
    setLayout(grid);

    auto* intro = new QLabel(QStringLiteral("<qt>")
                                 + tr("Auf diesem Bildschirm können Sie Login und Passwort ändern. Wählen Sie aus, "
                                      "was Sie ändern wollen und tragen Sie entsprechende neue Werte ein. Falls ein "
                                      "Punkt angekreuzt ist, müssen die entsprechenden Felder ausgefüllt sein.")
                                 + QStringLiteral("</qt>"),
                             page);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 1, 1, 5);

    m_loginBox = new QCheckBox(tr("Login ändern"), page);
    m_loginBox->setObjectName(QStringLiteral("changeLoginBox"));
    grid->addWidget(m_loginBox, 1, 1, 1, 3);
    addField(QStringLiteral("email"), 2, 2, false, false);
    m_passwordBox = new QCheckBox(tr("Passwort ändern"), page);
    m_passwordBox->setObjectName(QStringLiteral("changePasswordBox"));
    grid->addWidget(m_passwordBox, 3, 1, 1, 3);
    addField(QStringLiteral("password"), 4, 2, false, false);
    addField(QStringLiteral("passwordCheck"), 5, 2, false, false);
    // Only with this strategy do the third box and its two fields exist. Otherwise m_securityBox
    // is not set here, which is why the methods below test it before use.
    if (ETSignOnOptions::current().passwordStrategy() == ETSignOnOptions::StrategyUnknown) {
        m_securityBox = new QCheckBox(tr("Sicherheitsfrage ändern"), page);
        m_securityBox->setObjectName(QStringLiteral("changeSecurityBox"));
        grid->addWidget(m_securityBox, 6, 1, 1, 3);
        addField(QStringLiteral("securityQ"), 7, 2, false, false);
        addField(QStringLiteral("securityA"), 8, 2, false, false);
        connect(m_securityBox, &QCheckBox::toggled, this, &ETWizardScreenChangePassword::enableSecurity);
    }
    addFieldMessages(9, 1, 5);
    connect(m_loginBox, &QCheckBox::toggled, this, &ETWizardScreenChangePassword::enableLogin);
    connect(m_passwordBox, &QCheckBox::toggled, this, &ETWizardScreenChangePassword::enablePassword);
}

ETWizardScreenChangePassword::~ETWizardScreenChangePassword() = default;

// The key "email" leads to the widget "emailEdit". Null comes back when there is no such widget or
// it is not a line edit.
QLineEdit* ETWizardScreenChangePassword::edit(const QString& key) const
{
    return qobject_cast<QLineEdit*>(findField(widget(), key + QStringLiteral("Edit")));
}

// A missing field reads as empty, so atNext can ask for the security texts even when the page has
// no such fields.
QString ETWizardScreenChangePassword::text(const QString& key) const
{
    const QLineEdit* line = edit(key);
    return line ? line->text() : QString();
}

// For "email" these are "emailDescription" and "emailEdit". If either is missing, nothing is
// changed; atShow relies on this when it names the security fields on a page without them.
void ETWizardScreenChangePassword::enableField(const QString& key, bool on)
{
    QWidget* label = findField(widget(), key + QStringLiteral("Description"));
    QWidget* entry = findField(widget(), key + QStringLiteral("Edit"));
    if (!label || !entry)
        return;
    label->setEnabled(on);
    entry->setEnabled(on);
}

void ETWizardScreenChangePassword::enableLogin(bool on)
{
    enableField(QStringLiteral("email"), on);
    wizard()->checkIntegrity();
}

// The repeated password belongs to the same box, so both fields are switched before the wizard
// checks the page.
void ETWizardScreenChangePassword::enablePassword(bool on)
{
    enableField(QStringLiteral("password"), on);
    enableField(QStringLiteral("passwordCheck"), on);
    wizard()->checkIntegrity();
}

void ETWizardScreenChangePassword::enableSecurity(bool on)
{
    enableField(QStringLiteral("securityQ"), on);
    enableField(QStringLiteral("securityA"), on);
    wizard()->checkIntegrity();
}

void ETWizardScreenChangePassword::activateThisScreen(bool on)
{
    m_active = on;
}

bool ETWizardScreenChangePassword::appropriate()
{
    return m_active && isOrderBranch();
}

bool ETWizardScreenChangePassword::atShow()
{
    // Unticking a box emits toggled only if it was ticked. On a first showing no signal comes, so
    // the fields are disabled directly below as well.
    for (QCheckBox* box : {m_loginBox, m_passwordBox, m_securityBox}) {
        if (box)
            box->setChecked(false);
    }
    enableField(QStringLiteral("email"), false);
    enableField(QStringLiteral("password"), false);
    enableField(QStringLiteral("passwordCheck"), false);
    enableField(QStringLiteral("securityQ"), false);
    enableField(QStringLiteral("securityA"), false);
    return true;
}

bool ETWizardScreenChangePassword::loginCorrect()
{
    return !m_loginBox->isChecked() || !text(QStringLiteral("email")).isEmpty();
}

// Two empty entries are equal but still refused: a ticked box needs a password. "abc" with "abd"
// fails, "abc" with "abc" passes.
bool ETWizardScreenChangePassword::passwordCorrect()
{
    if (!m_passwordBox->isChecked())
        return true;
    const QString password = text(QStringLiteral("password"));
    return !password.isEmpty() && password == text(QStringLiteral("passwordCheck"));
}

// Passes when the page has no security box or the box is not ticked; otherwise question and answer
// must both be filled in.
bool ETWizardScreenChangePassword::securityCorrect()
{
    if (!m_securityBox || !m_securityBox->isChecked())
        return true;
    return !text(QStringLiteral("securityQ")).isEmpty() && !text(QStringLiteral("securityA")).isEmpty();
}

bool ETWizardScreenChangePassword::checkIntegrity()
{
    // The form's own checks too: the new e-mail address must be one.
    const bool fields = fieldsValid();
    // The result of fieldsValid was fetched beforehand because the chain stops at the first false:
    // placed only here, the field check would not run while a ticked part is incomplete.
    return loginCorrect() && passwordCorrect() && securityCorrect() && fields;
}

bool ETWizardScreenChangePassword::atNext()
{
    const bool login = m_loginBox->isChecked();
    const bool password = m_passwordBox->isChecked();
    const bool security = m_securityBox && m_securityBox->isChecked();
    // With nothing ticked there is nothing to send, and the page is left without contacting the
    // lab.
    if (!login && !password && !security)
        return true;
    const QString email = text(QStringLiteral("email"));
    const QString newPassword = text(QStringLiteral("password"));
    // The texts are passed whether their box is ticked or not; the three flags say which parts are
    // to be changed.
    ETNetworkingController controller(ETNetworkingFactory(labSession()).createLoginDataChangeAction(
        0, login, password, security, false, email, newPassword, text(QStringLiteral("securityQ")),
        text(QStringLiteral("securityA")), QString()));
    if (!controller.execute())
        return false;
    // Reached only after the request succeeded, so a failed change leaves the old e-mail address
    // and password in the record. Only ticked parts are copied; the security question and answer
    // are sent but not kept here.
    ETCustomer* customer = ETCustomer::instance();
    if (login)
        customer->setValue(QStringLiteral("email"), email);
    if (password)
        customer->setValue(QStringLiteral("password"), newPassword);
    return true;
}
