#include "ETProductTypeConfigGift.h"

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
