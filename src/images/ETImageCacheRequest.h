// One picture asked of the image cache among several at once
// (ETImageCache::getImages): the picture, its size class, the effects
// (with any decoding eighths) and the metadata record to read, as getImage
// is asked with LOAD_NOW.
#pragma once

#include "ETImageCacheSizeDescription.h"

class ETImage;
class ETMetaData;

struct ETImageCacheRequest
{
    ETImage* image = nullptr;
    ETImageCacheSizeDescription sizeClass = ETImageCacheSizeFull;
    int effects = 0;
    ETMetaData* metaData = nullptr;
};
