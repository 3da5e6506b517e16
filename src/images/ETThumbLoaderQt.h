// Thumbnails by reduced-size decoding: the toolkit's image reader is told
// the target size before it decodes, so a JPEG is decoded at a fraction of
// its pixels and the full picture is never held.
#pragma once

#include "ETThumbLoader.h"

class ETThumbLoaderQt : public ETThumbLoader
{
public:
    ETThumbLoaderQt();

    // Null when the file cannot be read or the requested size is empty.
    std::unique_ptr<QImage> load(const QFileInfo& file, const QSize& size, ETMetaData* metaData) override;

    // The size to decode a picture of pictureSize at for a request of size:
    // the side with the larger whole-number ratio is fitted exactly, the
    // other follows the aspect ratio (truncated), so the result may exceed
    // the request a little on one side, and never falls below one pixel. A
    // picture that fits into the request keeps its size. Both sizes must be
    // non-empty.
    static QSize reducedSize(const QSize& pictureSize, const QSize& size);
};
