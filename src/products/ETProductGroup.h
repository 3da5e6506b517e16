#pragma once

// A product line of the lab. The values are single bits and equal the
// product-type flags of the key accounts; key accounts, cart orders and the
// prints mode are kept per product group.
enum ETProductGroup : int {
    PRODUCT_GROUP_NONE = 0,
    PRODUCT_GROUP_PREMIUMFOTO = 1,
    PRODUCT_GROUP_FUN = 2,
    PRODUCT_GROUP_PRINTFUN = 4,
    PRODUCT_GROUP_BOOK = 8,
    PRODUCT_GROUP_COUPON = 16,
    PRODUCT_GROUP_POSTER = 32,
    PRODUCT_GROUP_FOTO = 128,
    PRODUCT_GROUP_CANVAS = 256
};
