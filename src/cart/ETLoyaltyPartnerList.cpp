/*
 * Reads the loyalty programmes a lab accepts from the ordering details of the master key account
 * and answers lookups on them. load() turns the children of the partner element into records,
 * translating each name through a static programme table that also serves the key and display-name
 * lookups. The records stay in file order, and types() and partnerForType() rely on that order to
 * let the first record of a type win. instance() creates the list on first use, and the
 * constructor loads it at once.
 */
#include "ETLoyaltyPartnerList.h"

#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QDomElement>
#include <QFileInfo>

namespace {

struct LoyaltyProgramme
{
    int type;
    const char* key;
    const char* displayName;
};

// A programme missing from this table gets type 0 from typeForKey(), so load() drops its records
// even when the file lists it.
constexpr LoyaltyProgramme loyaltyProgrammes[] = {
    {1, "payback", "PAYBACK"},
    {2, "webmiles", "webmiles"},
    {4, "milesandmore", "Miles & More"},
};

const LoyaltyProgramme* loyaltyProgramme(int type)
{
    for (const LoyaltyProgramme& programme : loyaltyProgrammes) {
        if (programme.type == type)
            return &programme;
    }
    return nullptr;
}

} // namespace

ETLoyaltyPartnerList* ETLoyaltyPartnerList::instance()
{
    static ETLoyaltyPartnerList* list = new ETLoyaltyPartnerList();
    return list;
}

ETLoyaltyPartnerList::ETLoyaltyPartnerList()
{
    load();
}

void ETLoyaltyPartnerList::load()
{
    // Destroys the records, so a pointer obtained earlier from partnerForType() must not be used
    // after this call.
    m_partners.clear();
    const QString fileName =
        QStringLiteral("orderingdetails%1.xml").arg(ETKeyAccountManager::instance()->masterKeyAccount());
    const QFileInfo file(ETPlatformIndependent::instance()->resourcePath(fileName, false));
    QDomElement content = readXmlFile(file);
    // The details come as the program writes the lab's list (the root
    // "content"), wrapped in a root whose child is "content", or as the
    // edition ships them (their lists right below the root).
    if (content.tagName() != QLatin1String("content") && !content.firstChildElement(QStringLiteral("content")).isNull())
        content = content.firstChildElement(QStringLiteral("content"));
    // Without this element the result is a null QDomElement, whose first child is null too: the
    // loop does not run and the list stays empty.
    const QDomElement partners = content.firstChildElement(QStringLiteral("loyalty_partners"));
    for (QDomElement entry = partners.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        auto partner = std::make_unique<ETLoyaltyPartner>();
        partner->type = typeForKey(entry.attribute(QStringLiteral("name")));
        // toInt() gives 0 for a missing or non-numeric id. The check below then skips the record,
        // just as it does for an unknown programme name.
        partner->id = entry.attribute(QStringLiteral("id")).toInt(nullptr, 10);
        if (partner->type != 0 && partner->id != 0)
            m_partners.push_back(std::move(partner));
    }
}

QList<int> ETLoyaltyPartnerList::types() const
{
    QList<int> types;
    for (const auto& partner : m_partners) {
        if (!types.contains(partner->type))
            types.append(partner->type);
    }
    return types;
}

const ETLoyaltyPartner* ETLoyaltyPartnerList::partnerForType(int type) const
{
    for (const auto& partner : m_partners) {
        if (partner->type == type)
            return partner.get();
    }
    return nullptr;
}

QString ETLoyaltyPartnerList::displayName(int type)
{
    const LoyaltyProgramme* programme = loyaltyProgramme(type);
    return programme ? QString::fromUtf8(programme->displayName) : QString();
}

QString ETLoyaltyPartnerList::programmeKey(int type)
{
    const LoyaltyProgramme* programme = loyaltyProgramme(type);
    return programme ? QString::fromUtf8(programme->key) : QString();
}

int ETLoyaltyPartnerList::typeForKey(const QString& key)
{
    for (const LoyaltyProgramme& programme : loyaltyProgrammes) {
        if (key == QLatin1String(programme.key))
            return programme.type;
    }
    return 0;
}
