#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunPageAlignment.h"

class ETProductType;

// What a page is, independent of whether the page already exists: its page
// type, its place in the spread and the product type of its document. The
// product-type configuration reads page geometry and surroundings from it.
class ETPhotoFunPagePropertiesAbstract
{
public:
    virtual ~ETPhotoFunPagePropertiesAbstract();

    virtual ETPhotoFunPageType type() const = 0;
    virtual ETPhotoFunPageAlignment alignment() const = 0;
    virtual ETProductType productType() const = 0;
};
