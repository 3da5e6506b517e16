#pragma once

#include "ETProductTypeConfig.h"

// The configuration of the gift family, read from "gift.xml".
class ETProductTypeConfigGift : public ETProductTypeConfig
{
public:
    // The one object of the family, created on the first call.
    static ETProductTypeConfigGift* instance();

    // [numOfNormalPages] (1 when the section does not say).
    QList<int> pageCounts(const ETProductType& type) const override;
    // As for every family, but a gift without page types has one normal page.
    QList<int> pageTypes(const ETProductType& type, int pageCount) const override;
    // The bindings 16 and 64 print on one side.
    bool singleSided(const ETProductType& type) const override;

protected:
    explicit ETProductTypeConfigGift(const QString& fileName = QStringLiteral("gift.xml"));
};
