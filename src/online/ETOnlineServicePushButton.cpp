/*
 * Ties a picture button to one service through a QPointer: service() gives null once the service
 * is gone.
 */
#include "ETOnlineServicePushButton.h"

#include "ETOnlineService.h"

ETOnlineServicePushButton::ETOnlineServicePushButton(ETOnlineService* service, QWidget* parent)
    : ETPushButton(parent)
    , m_service(service)
{
}

ETOnlineServicePushButton::~ETOnlineServicePushButton() = default;

ETOnlineService* ETOnlineServicePushButton::service() const
{
    return m_service;
}
