// Asks for a user name and a password for an online picture service; offers
// the service's registration page as a link when one is given.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QGridLayout;

class ETLoginDialog : public QDialog
{
    Q_OBJECT

public:
    ETLoginDialog(QWidget* parent, const QString& title, const QString& message,
                  const QString& registrationAddress);

    void setUserName(const QString& text);
    void setPassword(const QString& text);
    QString userName() const;
    QString password() const;

    QPushButton* okButton() const { return m_okButton; }
    QGridLayout* gridLayout() const;

public slots:
    void usernameTextChanged(const QString& text);
    void passwordTextChanged(const QString& text);

private:
    void checkOkButton();
    static void openRegistration(const QString& address);

    int m_minimumUserNameLength = 1;
    QLineEdit* m_userName = nullptr;
    int m_minimumPasswordLength = 1;
    QLineEdit* m_password = nullptr;
    QPushButton* m_okButton = nullptr;
};
