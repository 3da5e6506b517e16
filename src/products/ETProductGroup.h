#pragma once

// A product line of the lab. The values are single bits and equal the
// product-type flags of the key accounts; masks combine them.
enum ETProductGroup : int {
    ETProductGroupNone = 0,
    ETProductGroupPremiumPhotos = 1,
    ETProductGroupFun = 2,
    ETProductGroupPrintFun = 4,
    ETProductGroupBooks = 8,
    ETProductGroupCoupons = 16,
    ETProductGroupPosters = 32,
    ETProductGroupStandardPhotos = 128,
    ETProductGroupCanvas = 256
};
