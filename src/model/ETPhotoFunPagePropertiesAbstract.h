#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunPageAlignment.h"

class ETProductType;
class ETTheme;

// What a page is, independent of whether the page already exists: its page
// type, its place in the spread, the product type of its document, the kinds
// of area it may hold and the theme of its document. The product-type
// configuration reads page geometry and surroundings from it.
class ETPhotoFunPagePropertiesAbstract
{
public:
    virtual ~ETPhotoFunPagePropertiesAbstract();

    virtual ETPhotoFunPageType type() const = 0;
    virtual ETPhotoFunPageAlignment alignment() const = 0;
    virtual ETProductType productType() const = 0;
    // Mask of the area kinds (ETPhotoFunAreaType bits) the page may hold.
    virtual unsigned int allowedAreaTypes() const = 0;
    virtual ETTheme theme() const = 0;
};
