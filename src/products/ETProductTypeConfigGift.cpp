/*
 * Answers page questions for gift types from the family's XML settings, with a single entry as the
 * page count and a fallback page type where the base class finds none.
 */
#include "ETProductTypeConfigGift.h"

#include "ETEnumRegistryTypes.h"

ETProductTypeConfigGift::ETProductTypeConfigGift(const QString& fileName)
    : ETProductTypeConfig(fileName)
{
}

ETProductTypeConfigGift* ETProductTypeConfigGift::instance()
{
    // Created once, also when several threads ask first; lives to the end.
    static ETProductTypeConfigGift* const config = new ETProductTypeConfigGift();
    return config;
}

QList<int> ETProductTypeConfigGift::pageCounts(const ETProductType& type) const
{
    return {numOfNormalPages(type)};
}

QList<int> ETProductTypeConfigGift::pageTypes(const ETProductType& type, int pageCount) const
{
    QList<int> types = ETProductTypeConfig::pageTypes(type, pageCount);
    // Without this entry a caller walking the page types would find no page at all.
    if (types.isEmpty())
        types.append(NORMALPAGE);
    return types;
}

bool ETProductTypeConfigGift::singleSided(const ETProductType& type) const
{
    return hasOneSidedBinding(type);
}
