/*
 * Hands back the values given at construction, so the page tests of the base class can run without
 * a live page.
 */
#include "ETPhotoFunPagePropertiesConstant.h"

// Product type and theme are kept as members of their own. Type and alignment come as plain ints
// and are cast unchecked in the getters, so the caller must pass valid enum values and an area
// mask that suits the type.
ETPhotoFunPagePropertiesConstant::ETPhotoFunPagePropertiesConstant(int type, int alignment,
                                                                   const ETProductType& productType,
                                                                   const ETTheme& theme,
                                                                   unsigned int allowedAreaTypes)
    : myType(type)
    , myAlignment(alignment)
    , myProductType(productType)
    , myTheme(theme)
    , myAllowedAreaTypes(allowedAreaTypes)
{
}

ETPhotoFunPageType ETPhotoFunPagePropertiesConstant::type() const
{
    return static_cast<ETPhotoFunPageType>(myType);
}

ETPhotoFunPageAlignment ETPhotoFunPagePropertiesConstant::alignment() const
{
    return static_cast<ETPhotoFunPageAlignment>(myAlignment);
}

ETProductType ETPhotoFunPagePropertiesConstant::productType() const
{
    return myProductType;
}

unsigned int ETPhotoFunPagePropertiesConstant::allowedAreaTypes() const
{
    return myAllowedAreaTypes;
}

ETTheme ETPhotoFunPagePropertiesConstant::theme() const
{
    return myTheme;
}
