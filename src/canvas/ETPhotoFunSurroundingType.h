#pragma once

#include "ETEnumRegistryTypes.h"

// The kind of a page surrounding as the product-type configuration names it
// ("book" 1, "gift" 2, "border" 4, "calendar" 8, "frame" 16, "collegeblock"
// 32, "photopaperbook" 64; "unknown" 0): the enumeration registry's table.
using ETPhotoFunSurroundingType = ETSurroundingKind;
