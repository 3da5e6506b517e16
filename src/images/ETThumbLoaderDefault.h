// The last resort of the thumbnail chain: decodes the whole file through the
// picture loaders and scales it down.
#pragma once

#include "ETThumbLoader.h"

class ETThumbLoaderDefault : public ETThumbLoader
{
public:
    ETThumbLoaderDefault();

    std::unique_ptr<QImage> load(const QFileInfo& file, const QSize& size, ETMetaData* metaData) override;
};
