/*
 * Turns six plain numbers into a page change record whose templates, pictures and optional parts
 * start out at their defaults.
 */
#include "ETPhotoFunPageModification.h"

// The initialisers follow the declaration order of the fields, value5 before value4, while the
// parameters run 3, 4, 5.
ETPhotoFunPageModification::ETPhotoFunPageModification(int theTemplateMode, int theImageMode, int theValue3,
                                                       int theValue4, int theValue5, int thePageType)
    : value3(theValue3)
    , value5(theValue5)
    , value4(theValue4)
    , templateMode(theTemplateMode)
    , imageMode(theImageMode)
    , pageType(static_cast<ETPhotoFunPageType>(thePageType))
{
}

ETPhotoFunPageModification::~ETPhotoFunPageModification() = default;
