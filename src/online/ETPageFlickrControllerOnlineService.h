#pragma once

#include "ETPageControllerOnlineService.h"

// The page controller of the Flickr service in the web-album panel.
class ETPageFlickrControllerOnlineService : public ETPageControllerOnlineService
{
    Q_OBJECT

public:
    static ETPageFlickrControllerOnlineService* instance();

private:
    ETPageFlickrControllerOnlineService();
};
