#include "ETPageFlickrControllerOnlineService.h"

#include "ETFlickrAPI.h"

ETPageFlickrControllerOnlineService* ETPageFlickrControllerOnlineService::instance()
{
    static ETPageFlickrControllerOnlineService* controller = new ETPageFlickrControllerOnlineService;
    return controller;
}

ETPageFlickrControllerOnlineService::ETPageFlickrControllerOnlineService()
    : ETPageControllerOnlineService(ETFlickrAPI::instance())
{
}
