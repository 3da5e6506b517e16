// Processing flags that are part of an image-cache key. Other bits are
// carried in the key but cause no processing.
#pragma once

enum ETImageCacheEffects {
    ETImageCacheEffectNone = 0,
    ETImageCacheEffectGray = 1,      // each pixel its grey value
    ETImageCacheEffectKeepAlpha = 4, // keep the alpha channel (dropped otherwise)
};
