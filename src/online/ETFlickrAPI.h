#pragma once

#include "ETOnlineService.h"

// The online photo service Flickr.
class ETFlickrAPI : public ETOnlineService
{
    Q_OBJECT

public:
    static ETFlickrAPI* instance();

    QString name() const override;

private:
    ETFlickrAPI() = default;
};
