#pragma once

#include "ETPreferencesTab.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Options page "Netzwerk": no proxy, the system's proxy or the user's own
// HTTP proxy with optional authentication. Neither host nor port is checked;
// the port field only limits the length. The password goes to the secret
// store through the network group, never into the settings store.
class ETPreferencesProxy : public ETPreferencesTab
{
    Q_OBJECT

public:
    // Ids of the radio buttons in their group.
    enum ProxyChoiceId { NoProxy = 0, OwnProxy = 1, SystemProxy = 2 };

    explicit ETPreferencesProxy(QWidget* parent);
    ~ETPreferencesProxy() override;

    void writeSettings() override;
    void readSettings() override;

    QButtonGroup* choiceGroup() const { return m_choice; }
    QLineEdit* hostField() const { return m_host; }
    QLineEdit* portField() const { return m_port; }
    QCheckBox* authenticationBox() const { return m_authentication; }
    QComboBox* modeChoice() const { return m_mode; }
    QLineEdit* loginField() const { return m_login; }
    QLineEdit* passwordField() const { return m_password; }

public slots:
    // Host, port and the authentication box are usable for the own proxy;
    // the authentication fields when the box is checked as well.
    void enableMyProxy();
    void enableMyProxy(bool);
    void enableProxyAuthWidgets(bool on);

private:
    QButtonGroup* m_choice = nullptr;
    QRadioButton* m_ownProxy = nullptr;
    QLabel* m_hostLabel = nullptr;
    QLineEdit* m_host = nullptr;
    QLabel* m_portLabel = nullptr;
    QLineEdit* m_port = nullptr;
    QCheckBox* m_authentication = nullptr;
    QLabel* m_modeLabel = nullptr;
    QComboBox* m_mode = nullptr;
    QLabel* m_loginLabel = nullptr;
    QLineEdit* m_login = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_password = nullptr;
};
