// How a picture request behaves when the image cache misses: the
// background modes answer at once and queue a job of their priority, the
// two immediate modes decode in the calling thread. Any other value counts
// as BACKGROUND_LOW.
#pragma once

enum ETImageCacheLoadMode {
    BACKGROUND_DEFAULT = 0, // priority 1
    BACKGROUND_LOW = 1,     // priority 1
    BACKGROUND_MEDIUM = 2,  // priority 2
    BACKGROUND_HIGH = 3,    // priority 3
    LOAD_NOW = 4,           // decode now, keep in the cache, return
    LOAD_NOW_UNCACHED = 5,  // decode now and return without keeping it
};
