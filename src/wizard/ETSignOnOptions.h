#pragma once

#include <QDomElement>
#include <QDomNode>

// The "sign_on_options" element of the customer configuration or of the
// ordering details: how the customer logs in and registers. A value that
// wraps the element (a null node when there is none).
class ETSignOnOptions
{
public:
    // How a new customer is added ("useradd_strategy").
    enum UserAddStrategy { UserAddUnknown = 0, SendEmail = 1, GotoUrl = 2, JustPressButton = 3, ContactEmail = 4,
                           UserAddNone = 5 };

    ETSignOnOptions() = default;
    explicit ETSignOnOptions(const QDomNode& node)
        : m_node(node)
    {
    }

    bool isValid() const { return !m_node.isNull(); }
    QDomNode node() const { return m_node; }

    // "connect_strategy" by the word table: 1 the telecom partner's single
    // sign-on, 2 the retail partner's own login, 0 unknown or none.
    int connectStrategy() const;
    // "useradd_strategy": "send_email" 1, "goto_url" 2, "just_press_button"
    // 3, "contact_email" 4, "none" 5, anything else 0.
    int userAddStrategy() const;

private:
    QDomNode m_node;
};
