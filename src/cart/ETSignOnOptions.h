#pragma once

#include <QDomElement>
#include <QDomNode>
#include <QString>

// The "sign_on_options" element of the customer configuration or of a
// retail partner's ordering details: how the customer logs in, how a new
// customer registers, how a forgotten password is handled and whether the
// terms need an explicit tick. A value that wraps the element (a null node
// when there is none) and reads its attributes on demand.
//
// Held by value by the customer configuration and the ordering details,
// so this file includes nothing above core; `current()` only reaches down
// to config and cart, which lets the network layer ask it too.
class ETSignOnOptions
{
public:
    // "useradd_strategy" and "password_strategy", compared exactly.
    enum Strategy { StrategyUnknown = 0, SendEmail = 1, GotoUrl = 2, JustPressButton = 3, ContactEmail = 4,
                    StrategyNone = 5 };
    // "connect_strategy": the lab's own login, the telecom partner's single
    // sign-on, the retail partner's login; both partner words together (3)
    // count as the lab's own login.
    enum LoginType { LabLogin = 0, SingleSignOn = 1, RetailPartnerLogin = 2 };

    ETSignOnOptions() = default;
    explicit ETSignOnOptions(const QDomNode& node)
        : m_node(node)
    {
    }

    bool isValid() const { return !m_node.isNull(); }
    QDomNode node() const { return m_node; }

    // The login type: the comma-separated words ORed, without case; an
    // absent, empty or unknown attribute is 0.
    int connectStrategy() const;
    int useraddStrategy() const;
    QString useraddTarget() const;
    int passwordStrategy() const;
    QString passwordTarget() const;
    // True unless the attribute says no.
    bool showAGBCheckbox() const;

    // The options in force: in the generic retail-partner edition the
    // ordering details' when they carry the element, else the customer
    // configuration's.
    static ETSignOnOptions current();

private:
    QString attribute(const QString& name) const;
    int strategy(const QString& name) const;

    QDomNode m_node;
};
