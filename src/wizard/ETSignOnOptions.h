#pragma once

#include <QDomNode>

// The "sign_on_options" element of the customer configuration or of the
// ordering details: how the customer logs in and registers. A value that
// wraps the element (a null node when there is none).
class ETSignOnOptions
{
public:
    ETSignOnOptions() = default;
    explicit ETSignOnOptions(const QDomNode& node)
        : m_node(node)
    {
    }

    bool isValid() const { return !m_node.isNull(); }
    QDomNode node() const { return m_node; }

private:
    QDomNode m_node;
};
