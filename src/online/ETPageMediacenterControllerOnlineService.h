#pragma once

#include "ETPageControllerOnlineService.h"

// The page controller of the Mediacenter service in the web-album panel.
class ETPageMediacenterControllerOnlineService : public ETPageControllerOnlineService
{
    Q_OBJECT

public:
    static ETPageMediacenterControllerOnlineService* instance();

private:
    ETPageMediacenterControllerOnlineService();
};
