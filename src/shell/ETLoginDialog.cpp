/*
 * Builds a login form on a grid and keeps its OK button in step with the two text fields. Every
 * text change, typed or set by code, ends in checkOkButton(), which compares both lengths with
 * their minimums. The dialog only collects the input: OK accepts, and the caller then reads
 * userName() and password(). A click on the optional registration link goes to openRegistration()
 * and leaves the dialog open.
 */
#include "ETLoginDialog.h"

#include "ETActionContext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

ETLoginDialog::ETLoginDialog(QWidget* parent, const QString& title, const QString& message,
                             const QString& registrationAddress)
    : QDialog(parent)
{
    if (!title.isEmpty())
        setWindowTitle(title);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(20, 20, 20, 20);

    auto* messageLabel = new QLabel(message, this);
    messageLabel->setWordWrap(true);
    grid->addWidget(messageLabel, 0, 0, 1, 3);

    grid->addWidget(new QLabel(tr("Benutzername:"), this), 1, 0);
    m_userName = new QLineEdit(this);
    grid->addWidget(m_userName, 1, 1, 1, 2);
    // The slot uses m_okButton, which is created further down, so no text may be set on the fields
    // before that.
    connect(m_userName, &QLineEdit::textChanged, this, &ETLoginDialog::usernameTextChanged);

    grid->addWidget(new QLabel(tr("Passwort:"), this), 2, 0);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_password, 2, 1, 1, 2);
    connect(m_password, &QLineEdit::textChanged, this, &ETLoginDialog::passwordTextChanged);

    // The buttons take the next free row: 4 when the link is shown, 3 otherwise.
    int row = 3;
    if (!registrationAddress.isEmpty()) {
        // The address comes from the service: only web addresses become a link.
        const QUrl url(registrationAddress);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            && !url.host().isEmpty()) {
            auto* link = new QLabel(this);
            link->setTextFormat(Qt::RichText);
            // Encoding and escaping keep a quote or ampersand in the address from breaking the
            // href attribute. Both values go through a single arg() call, because in chained calls
            // an encoded "%2F" in the address would be taken for the placeholder %2.
            link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                              .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), tr("Neuen Benutzer anlegen")));
            // port() is -1 when the address names none; then the host stands alone.
            link->setToolTip(url.host() + (url.port() >= 0 ? QStringLiteral(":%1").arg(url.port()) : QString()));
            link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
            connect(link, &QLabel::linkActivated, this, &ETLoginDialog::openRegistration);
            grid->addWidget(link, row, 1, 1, 2);
            ++row;
        } else {
            // User name and password in the address are kept out of the log.
            qWarning("ETLoginDialog::ETLoginDialog registration address refused: %s",
                     qPrintable(url.toDisplayString(QUrl::RemoveUserInfo)));
        }
    }

    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    // Both fields are still empty and the minimum lengths are 1.
    m_okButton->setEnabled(false);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(m_okButton, row, 1);

    auto* cancel = new QPushButton(tr("Abbruch"), this);
    // Buttons in a dialog are auto-default unless told otherwise; switching it off here leaves OK
    // as the button that Enter presses.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(cancel, row, 2);
}

QGridLayout* ETLoginDialog::gridLayout() const
{
    return qobject_cast<QGridLayout*>(layout());
}

void ETLoginDialog::setUserName(const QString& text)
{
    m_userName->setText(text);
    // setText() signals only a real change; this call covers setting the same text again.
    checkOkButton();
}

void ETLoginDialog::setPassword(const QString& text)
{
    m_password->setText(text);
    checkOkButton();
}

QString ETLoginDialog::userName() const
{
    return m_userName->text();
}

QString ETLoginDialog::password() const
{
    return m_password->text();
}

void ETLoginDialog::usernameTextChanged(const QString&)
{
    checkOkButton();
}

void ETLoginDialog::passwordTextChanged(const QString&)
{
    checkOkButton();
}

void ETLoginDialog::checkOkButton()
{
    // Lengths are taken untrimmed, so a single space meets a minimum of 1.
    m_okButton->setEnabled(m_userName->text().length() >= m_minimumUserNameLength
                           && m_password->text().length() >= m_minimumPasswordLength);
}

void ETLoginDialog::openRegistration(const QString& address)
{
    // The application controller opens the page in the system browser; the
    // shell reaches it through the action context (it lies above the shell).
    QObject* controller = ETActionContext::instance()->receiver(ETActionContext::ApplicationController);
    if (!controller || !QMetaObject::invokeMethod(controller, "surfTo", Q_ARG(QString, address)))
        qWarning("ETLoginDialog::openRegistration no application controller for %s", qPrintable(address));
}
