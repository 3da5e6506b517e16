// A picture button that stands for one online service (its logo): a click
// on it can open the search dialog for that service alone, or, on the
// overview page, choose the service's entry of the services box, whose
// number the button carries as its property "index" (the image panel's
// controller reads it there).
#pragma once

#include "ETPushButton.h"

#include <QPointer>

class ETOnlineService;

class ETOnlineServicePushButton : public ETPushButton
{
    Q_OBJECT

public:
    ETOnlineServicePushButton(ETOnlineService* service, QWidget* parent);
    ~ETOnlineServicePushButton() override;

    ETOnlineService* service() const;

private:
    QPointer<ETOnlineService> m_service;
};
