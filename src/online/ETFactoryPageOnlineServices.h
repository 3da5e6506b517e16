#pragma once

#include "ETFactory.h"

#include <QPointer>

class ETOnlineService;
class ETPageControllerOnlineService;
class QStackedWidget;

// Builds the page of one online service in the web-album panel, run by the
// service's page controller.
class ETFactoryPageOnlineServices : public ETFactory
{
    Q_OBJECT

public:
    ETFactoryPageOnlineServices(ETOnlineService* service, ETPageControllerOnlineService* pageController);

    // Adds the page to the stack; the page.
    QWidget* build(QStackedWidget* stack);

private:
    QPointer<ETOnlineService> m_service;
    QPointer<ETPageControllerOnlineService> m_pageController;
};
