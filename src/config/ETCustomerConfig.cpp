/*
 * Answers questions about the customer form by walking the loaded XML tree anew on each call, so
 * nothing is cached here. Lists come from the child nodes of one named element, single settings
 * from attributes with a default. Only the address layout has a built-in replacement for a missing
 * element.
 */
#include "ETCustomerConfig.h"

ETCustomerConfig* ETCustomerConfig::instance()
{
    static ETCustomerConfig* config = new ETCustomerConfig();
    return config;
}

ETCustomerConfig::ETCustomerConfig()
    : ETXMLConfig(QStringLiteral("customer.xml"), true)
{
}

ETSignOnOptions ETCustomerConfig::signOnOptions() const
{
    return ETSignOnOptions(namedElement(QStringLiteral("sign_on_options")));
}

QStringList ETCustomerConfig::customerFieldTexts(const QString& nodeName) const
{
    QStringList fields;
    const QDomNode customer = namedElement(QStringLiteral("customer"));
    // A null node has no children, so a missing "customer" element gives an empty list. Only
    // direct children count, and repeated names keep all their texts.
    for (QDomNode child = customer.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeName() == nodeName)
            fields << child.toElement().text();
    }
    return fields;
}

QStringList ETCustomerConfig::mustFields() const
{
    return customerFieldTexts(QStringLiteral("mustfield"));
}

QStringList ETCustomerConfig::suppressedFields() const
{
    return customerFieldTexts(QStringLiteral("suppress"));
}

QList<QStringList> ETCustomerConfig::addressLines() const
{
    QList<QStringList> lines;
    const QDomNode address = namedElement(QStringLiteral("address"));
    for (QDomNode line = address.firstChild(); !line.isNull(); line = line.nextSibling()) {
        // Skips comments and stray text between the lines. The element's name is not checked, so
        // any child element counts as a line.
        if (!line.isElement())
            continue;
        QStringList keys;
        for (QDomNode key = line.firstChild(); !key.isNull(); key = key.nextSibling()) {
            if (key.isElement())
                keys << key.toElement().text();
        }
        // An element without keys still adds an empty line, and that alone keeps the default
        // layout below from being used.
        lines << keys;
    }
    if (lines.isEmpty()) {
        lines << QStringList{QStringLiteral("salutation"), QStringLiteral("firstname"), QStringLiteral("lastname")}
              << QStringList{QStringLiteral("company_name")}
              << QStringList{QStringLiteral("street")}
              << QStringList{QStringLiteral("zip"), QStringLiteral("city")};
    }
    return lines;
}

QString ETCustomerConfig::primaryCountry() const
{
    return getAttribute(QStringLiteral("countries"), QStringLiteral("primaryCountry"));
}

bool ETCustomerConfig::modifyEnabled() const
{
    return getBoolAttribute(QStringLiteral("modify"), QStringLiteral("enabled"), true);
}

bool ETCustomerConfig::loginDataEditing() const
{
    return getBoolAttribute(QStringLiteral("user_data"), QStringLiteral("logindata_editing"), true);
}
