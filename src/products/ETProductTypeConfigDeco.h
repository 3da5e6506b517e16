#pragma once

#include "ETProductTypeConfigGift.h"

// The configuration of wall decoration (posters, canvas), read from
// "deko.xml". Decoration types behave as gifts, with a plain page geometry:
// one bleed all round, whatever the page type and alignment. This is an
// object of its own, apart from the gift configuration.
class ETProductTypeConfigDeco : public ETProductTypeConfigGift
{
public:
    // The one object of the family, created on the first call.
    static ETProductTypeConfigDeco* instance();

    ETPageGeometry marginsByPageType(const ETProductType& type, int pageType, int alignment,
                                     int pageCount) const override;

protected:
    ETProductTypeConfigDeco();
};
