/*
 * Reads the sign-on attributes from the wrapped XML element on each call and turns their words
 * into enum numbers. A null node needs no special case: it converts to a null element whose
 * attributes are empty, so the strategies come out unknown, the login type is the lab's own and
 * the targets are empty.
 */
#include "ETSignOnOptions.h"

#include "ETCustomerConfig.h"
#include "ETEnumRegistry.h"
#include "ETKeyAccountManager.h"
#include "ETOrderingDetails.h"
#include "ETXMLReader.h"

QString ETSignOnOptions::attribute(const QString& name) const
{
    return m_node.toElement().attribute(name);
}

int ETSignOnOptions::strategy(const QString& name) const
{
    // The order must follow the Strategy enum, because the index plus one is the result:
    // "goto_url" at index 1 gives 2, GotoUrl.
    static const char* const words[] = {"send_email", "goto_url", "just_press_button", "contact_email", "none"};
    const QString word = attribute(name);
    for (int i = 0; i < 5; ++i) {
        if (word == QLatin1String(words[i]))
            return i + 1;
    }
    return StrategyUnknown;
}

int ETSignOnOptions::connectStrategy() const
{
    // An absent or empty attribute is settled here, without asking the registry.
    const QString word = attribute(QStringLiteral("connect_strategy")).toLower();
    return word.isEmpty() ? LabLogin : ETEnumRegistry::instance()->connectStrategyFromString(word);
}

int ETSignOnOptions::useraddStrategy() const
{
    return strategy(QStringLiteral("useradd_strategy"));
}

QString ETSignOnOptions::useraddTarget() const
{
    return attribute(QStringLiteral("useradd_target"));
}

int ETSignOnOptions::passwordStrategy() const
{
    return strategy(QStringLiteral("password_strategy"));
}

QString ETSignOnOptions::passwordTarget() const
{
    return attribute(QStringLiteral("password_target"));
}

bool ETSignOnOptions::showAGBCheckbox() const
{
    return ETXMLReader().getBoolAttribute(m_node.toElement(), QStringLiteral("showAGBCheckbox"), true);
}

ETSignOnOptions ETSignOnOptions::current()
{
    const ETSignOnOptions& details = ETOrderingDetails::instance()->signOnOptions();
    if (ETKeyAccountManager::instance()->isGeneric() && details.isValid())
        return details;
    return ETCustomerConfig::instance()->signOnOptions();
}
