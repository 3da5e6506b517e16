#pragma once

#include "ETLoyaltyPartner.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

// The loyalty programmes the lab accepts, from the element
// "loyalty_partners" of the master key account's ordering details. The
// order wizard offers the first programme and stores its key as the
// customer's "loyalty_type". Read once at first use. GUI thread only.
class ETLoyaltyPartnerList
{
public:
    // The one list, read on first use.
    static ETLoyaltyPartnerList* instance();

    // Empties the list and reads the ordering details file again.
    void load();

    // The distinct programme types of the records, in the order of their
    // first record.
    QList<int> types() const;
    // The first record of the type; null when none.
    const ETLoyaltyPartner* partnerForType(int type) const;
    int count() const { return int(m_partners.size()); }

    // The programme tables: empty texts and type 0 for what they lack.
    static QString displayName(int type);
    static QString programmeKey(int type);
    // The type whose programme key is exactly the text.
    static int typeForKey(const QString& key);

private:
    ETLoyaltyPartnerList();

    std::vector<std::unique_ptr<ETLoyaltyPartner>> m_partners;
};
