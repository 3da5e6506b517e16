// Processing flags that are part of an image-cache key. Other bits are
// carried in the key but cause no processing.
#pragma once

#include <QFlags>
#include <QMetaType>

enum ETImageCacheEffects {
    ETImageCacheEffectNone = 0,
    ETImageCacheEffectGray = 1,      // each pixel its grey value
    ETImageCacheEffectKeepAlpha = 4, // keep the alpha channel (dropped otherwise)
};

// The effect bits of one picture request as a four-byte value, carried by
// queued signals (registered as a meta type under this name).
Q_DECLARE_FLAGS(ETImageFXs, ETImageCacheEffects)
Q_DECLARE_OPERATORS_FOR_FLAGS(ETImageFXs)
Q_DECLARE_METATYPE(ETImageFXs)
