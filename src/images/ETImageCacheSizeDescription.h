// The size classes in which decoded pictures are kept.
#pragma once

#include <QMetaType>

enum ETImageCacheSizeDescription {
    ETImageCacheSizeThumbnail = 1, // fits the thumbnail square of the memory preferences
    ETImageCacheSizeMidres = 2,    // fits 500 x 500
    ETImageCacheSizeHires = 4,     // fits 1000 x 1000
    ETImageCacheSizeFull = 8,      // the whole decoded file
};

Q_DECLARE_METATYPE(ETImageCacheSizeDescription)
