#include "ETProductTypeConfigDeco.h"

ETProductTypeConfigDeco::ETProductTypeConfigDeco()
    : ETProductTypeConfigGift(QStringLiteral("deko.xml"))
{
}

ETProductTypeConfigDeco* ETProductTypeConfigDeco::instance()
{
    // Created once, also when several threads ask first; lives to the end.
    static ETProductTypeConfigDeco* const config = new ETProductTypeConfigDeco();
    return config;
}

ETPageGeometry ETProductTypeConfigDeco::marginsByPageType(const ETProductType& type, int pageType, int,
                                                          int pageCount) const
{
    ETPageGeometry geometry;
    geometry.setUsableSize(usablePrintSize(type, pageType, pageCount));
    const int bleed = bleedMargin(type);
    geometry.setBleed(bleed, bleed, bleed, bleed);
    const int safety = safetyMargin(type);
    geometry.setSafety(safety, safety, safety, safety);
    geometry.horizontalClamp = pageType == 16 ? normalPageHorizontalClamp(type) : 0;
    geometry.orientation = orientation(type);
    return geometry;
}
