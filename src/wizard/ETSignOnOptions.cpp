/*
 * Turns two attributes of the wrapped element into numbers, reading the node afresh on each call.
 */
#include "ETSignOnOptions.h"

#include "ETEnumRegistry.h"

#include <QDomElement>

int ETSignOnOptions::connectStrategy() const
{
    // A null node yields a null element, whose attribute is empty, so it gives 0 like a missing
    // word.
    const QString word = m_node.toElement().attribute(QStringLiteral("connect_strategy")).toLower();
    return word.isEmpty() ? 0 : ETEnumRegistry::instance()->connectStrategyFromString(word);
}

int ETSignOnOptions::userAddStrategy() const
{
    // The order fixes the result: "goto_url" at index 1 gives 2. Case matters here.
    static const char* const words[] = {"send_email", "goto_url", "just_press_button", "contact_email", "none"};
    const QString word = m_node.toElement().attribute(QStringLiteral("useradd_strategy"));
    for (int i = 0; i < 5; ++i) {
        if (word == QLatin1String(words[i]))
            return i + 1;
    }
    return UserAddUnknown;
}
