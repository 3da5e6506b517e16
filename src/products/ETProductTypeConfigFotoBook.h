#pragma once

#include "ETProductTypeConfig.h"

// The configuration of the photo-book family, read from "fotobook.xml".
class ETProductTypeConfigFotoBook : public ETProductTypeConfig
{
public:
    // The one object of the family, created on the first call.
    static ETProductTypeConfigFotoBook* instance();

    // The base page count of every catalogue book of the type, in
    // catalogue order, sorted (equal counts all stay). The list of the type
    // asked last is remembered until another type is asked.
    QList<int> pageCounts(const ETProductType& type) const override;

protected:
    ETProductTypeConfigFotoBook();

private:
    mutable std::mutex myPageCountsMutex;
    mutable ETProductType myPageCountsType;
    mutable QList<int> myPageCounts;
};
