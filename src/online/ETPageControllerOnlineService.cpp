#include "ETPageControllerOnlineService.h"

#include "ETOnlineService.h"

ETPageControllerOnlineService::ETPageControllerOnlineService(ETOnlineService* service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
}

ETPageControllerOnlineService::~ETPageControllerOnlineService() = default;

void ETPageControllerOnlineService::currentIndexChanged(int index)
{
    if (m_service && index > 0 && index == m_service->index())
        ++m_refreshes;
}
