/*
 * Turns the countries section of an ordering-details document into a list in file order and
 * answers look-ups by scanning that list. The constructors fill it through read and no look-up
 * changes it, so a pointer from countryOfName stays usable as long as the registry itself lives
 * and is not assigned to. Look-ups by country name go through countryOfName, while those by state
 * walk the states of one country after the other.
 */
#include "ETCountryRegistry.h"

#include "ETCustomerConfig.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

ETCountryRegistry* ETCountryRegistry::instance()
{
    // The path is worked out once, from the master key account in force at this first call; a
    // later change of account does not reload the list.
    static ETCountryRegistry* registry = new ETCountryRegistry(
        QFileInfo(ETPlatformIndependent::instance()->resourcePath(fileName(), false)));
    return registry;
}

QString ETCountryRegistry::fileName()
{
    return QStringLiteral("orderingdetails%1.xml").arg(ETKeyAccountManager::instance()->masterKeyAccount());
}

ETCountryRegistry::ETCountryRegistry(const QFileInfo& file)
{
    // A missing file is no fault here: the lab sends the details at the
    // first login. Of a broken file nothing is taken, not even the part
    // before the fault.
    if (!file.isFile())
        return;
    bool parsed = false;
    // The parsed flag, not the returned element, decides whether the content is used.
    const QDomElement root = readXmlFile(file, &parsed);
    if (parsed)
        read(root);
}

ETCountryRegistry::ETCountryRegistry(const QDomElement& documentElement)
{
    read(documentElement);
}

void ETCountryRegistry::read(const QDomElement& documentElement)
{
    // A file downloaded from the lab holds the reply's "content" element;
    // a whole reply holds it as a child. The details shipped with the
    // program keep their sections right below their own root, so a root
    // without a "content" child is read as it is.
    QDomElement content = documentElement;
    // The root's own name is tested first, so a root that is already "content" is not searched for
    // a nested one.
    if (content.tagName() != QLatin1String("content")) {
        const QDomElement child = content.firstChildElement(QStringLiteral("content"));
        if (!child.isNull())
            content = child;
    }
    // If the section is absent, the null element yields a null first child and the loop does not
    // run.
    const QDomElement countries = content.firstChildElement(QStringLiteral("countries"));
    // Tag names are not checked: each child element counts as a country, and each one below
    // "states" as a state.
    for (QDomElement entry = countries.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        ETCountry country(entry.attribute(QStringLiteral("id")), entry.attribute(QStringLiteral("name")),
                          entry.attribute(QStringLiteral("zip_pattern")));
        const QDomElement states = entry.firstChildElement(QStringLiteral("states"));
        for (QDomElement state = states.firstChildElement(); !state.isNull(); state = state.nextSiblingElement())
            country.setState(state.attribute(QStringLiteral("id")), state.attribute(QStringLiteral("name")));
        m_countries.append(country);
    }
}

const ETCountry* ETCountryRegistry::countryOfName(const QString& name) const
{
    // The loop variable must be a reference, because the address returned is that of the list's
    // own element.
    for (const ETCountry& country : m_countries) {
        if (country.name() == name)
            return &country;
    }
    return nullptr;
}

QStringList ETCountryRegistry::countryNames() const
{
    QStringList names;
    names.reserve(m_countries.size());
    for (const ETCountry& country : m_countries)
        names << country.name();
    return names;
}

QString ETCountryRegistry::idOfName(const QString& name) const
{
    const ETCountry* country = countryOfName(name);
    return country ? country->id() : QString();
}

QString ETCountryRegistry::zipPatternOfName(const QString& name) const
{
    const ETCountry* country = countryOfName(name);
    return country ? country->zipPattern() : QString();
}

QStringList ETCountryRegistry::stateNamesOfCountry(const QString& countryName) const
{
    const ETCountry* country = countryOfName(countryName);
    return country ? country->stateNames() : QStringList();
}

QString ETCountryRegistry::stateNameOfId(const QString& stateId) const
{
    for (const ETCountry& country : m_countries) {
        // states() returns a copy, so it is kept in a local: both iterators must come from the
        // same map, and the map must outlive them.
        const auto states = country.states();
        const auto found = states.constFind(stateId);
        if (found != states.cend())
            return found.value();
    }
    return QString();
}

QString ETCountryRegistry::stateIdOfName(const QString& stateName) const
{
    for (const ETCountry& country : m_countries) {
        // Within one country the map runs in id order, so if two ids share the name, the smaller
        // id string wins.
        const auto states = country.states();
        for (auto it = states.cbegin(); it != states.cend(); ++it) {
            if (it.value() == stateName)
                return it.key();
        }
    }
    return QString();
}

bool ETCountryRegistry::hasStates() const
{
    for (const ETCountry& country : m_countries) {
        if (country.hasStates())
            return true;
    }
    return false;
}

bool ETCountryRegistry::hasZipPatterns() const
{
    for (const ETCountry& country : m_countries) {
        if (!country.zipPattern().isEmpty())
            return true;
    }
    return false;
}

QString ETCountryRegistry::defaultCountryName() const
{
    if (m_countries.isEmpty())
        return QString();
    // The configuration holds an id while the callers want a name, so the match is on the id and
    // the name is returned.
    const QString primary = ETCustomerConfig::instance()->primaryCountry();
    if (!primary.isEmpty()) {
        for (const ETCountry& country : m_countries) {
            if (country.id() == primary)
                return country.name();
        }
    }
    return m_countries.first().name();
}
