#include "ETPageMediacenterControllerOnlineService.h"

#include "ETMediacenterAPI.h"

ETPageMediacenterControllerOnlineService* ETPageMediacenterControllerOnlineService::instance()
{
    static ETPageMediacenterControllerOnlineService* controller = new ETPageMediacenterControllerOnlineService;
    return controller;
}

ETPageMediacenterControllerOnlineService::ETPageMediacenterControllerOnlineService()
    : ETPageControllerOnlineService(ETMediacenterAPI::instance())
{
}
