#pragma once

#include "ETPageControllerOnlineService.h"

// The page controller of the locr service in the web-album panel.
class ETPageLocrControllerOnlineService : public ETPageControllerOnlineService
{
    Q_OBJECT

public:
    static ETPageLocrControllerOnlineService* instance();

private:
    ETPageLocrControllerOnlineService();
};
