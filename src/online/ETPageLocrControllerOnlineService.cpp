#include "ETPageLocrControllerOnlineService.h"

#include "ETLocrAPI.h"

ETPageLocrControllerOnlineService* ETPageLocrControllerOnlineService::instance()
{
    static ETPageLocrControllerOnlineService* controller = new ETPageLocrControllerOnlineService;
    return controller;
}

ETPageLocrControllerOnlineService::ETPageLocrControllerOnlineService()
    : ETPageControllerOnlineService(ETLocrAPI::instance())
{
}
