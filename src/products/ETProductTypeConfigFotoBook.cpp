/*
 * Lists page counts and conversion targets for photo books by joining the family's XML settings
 * with the books in the catalogue. Page counts are kept for the type asked last, guarded by a
 * mutex of their own; the alternatives are worked out afresh on each call.
 */
#include "ETProductTypeConfigFotoBook.h"

#include "ETProductFotoBook.h"
#include "ETProductRegistry.h"

#include <algorithm>

ETProductTypeConfigFotoBook::ETProductTypeConfigFotoBook()
    : ETProductTypeConfig(QStringLiteral("fotobook.xml"))
{
}

ETProductTypeConfigFotoBook* ETProductTypeConfigFotoBook::instance()
{
    // Created once, also when several threads ask first; lives to the end.
    static ETProductTypeConfigFotoBook* const config = new ETProductTypeConfigFotoBook();
    return config;
}

QList<int> ETProductTypeConfigFotoBook::pageCounts(const ETProductType& type) const
{
    const std::lock_guard<std::mutex> lock(myPageCountsMutex);
    // A remembered type with id 0 does not count as a hit, so its list is built again on each
    // call.
    if (!(type == myPageCountsType) || myPageCountsType.id() == 0) {
        myPageCountsType = type;
        myPageCounts.clear();
        const QList<ETProductFotoBook*> books = ETProductRegistry::instance()->productsOfType(type);
        for (const ETProductFotoBook* book : books)
            myPageCounts.append(book->pages());
        std::sort(myPageCounts.begin(), myPageCounts.end());
    }
    // Returned by value and copied while the lock is still held, so a later call for another type
    // cannot alter the caller's list.
    return myPageCounts;
}

namespace {

// Ids offered for conversion only among themselves.
int exclusiveGroupOf(int id)
{
    if (id == 10 || id == 11)
        return 1;
    if (id >= 39 && id <= 41)
        return 2;
    return 0;
}

} // namespace

QList<ETProductType> ETProductTypeConfigFotoBook::alternativeProductTypes(const ETProductType& type,
                                                                          int bindingMask) const
{
    const int wantedOrientation = orientation(type);
    const int wantedSpace = space(type);
    const int group = exclusiveGroupOf(type.id());
    const ETProductRegistry* catalogue = ETProductRegistry::instance();
    QList<ETProductType> alternatives;
    for (const ETProductType& candidate : productTypes()) {
        // The values are compared as bit masks: a wanted orientation 3 meets a candidate's 2, but
        // 1 and 2 share no bit and rule it out.
        if ((orientation(candidate) & wantedOrientation) == 0 || (binding(candidate) & bindingMask) == 0
            || (space(candidate) & wantedSpace) == 0)
            continue;
        // Id 10 may become 11, but not 12 (group 0) or 39 (group 2).
        if (exclusiveGroupOf(candidate.id()) != group)
            continue;
        if (catalogue->productsOfType(candidate).isEmpty())
            continue;
        alternatives.append(candidate);
    }
    return alternatives;
}

ETProductType ETProductTypeConfigFotoBook::typeWithBinding(const ETProductType& type, int binding) const
{
    return productWith(space(type), binding, orientation(type));
}
