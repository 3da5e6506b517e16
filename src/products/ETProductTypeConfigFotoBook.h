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
    // The family's types whose orientation and size class meet the type's
    // and whose binding is in the mask, in file order; the groups of ids
    // {10, 11} and {39, 40, 41} are offered only among themselves, and types
    // without a catalogue book are left out.
    QList<ETProductType> alternativeProductTypes(const ETProductType& type, int bindingMask) const override;
    // The family's type of the same size class and orientation with the
    // binding; the type with id 0 when there is none.
    ETProductType typeWithBinding(const ETProductType& type, int binding) const override;

protected:
    ETProductTypeConfigFotoBook();

private:
    mutable std::mutex myPageCountsMutex;
    mutable ETProductType myPageCountsType;
    mutable QList<int> myPageCounts;
};
