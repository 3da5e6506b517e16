// Builds the page of one online service in the web-album panel, run by the
// service's page controller: the logo (opening the service's web site) and
// the log-in button, the album tree over the picture view, the paging label
// and the four paging buttons (off until the controller switches them), and
// a tool bar with the icon-size slider and the picture actions. The page's
// object name is the service's name.
#pragma once

#include "ETFactory.h"

#include <QPointer>

class ETOnlineService;
class ETPageControllerOnlineService;
class QStackedWidget;

class ETFactoryPageOnlineServices : public ETFactory
{
    Q_OBJECT

public:
    ETFactoryPageOnlineServices(ETOnlineService* service, ETPageControllerOnlineService* pageController);

    // The service's page, its widgets handed to the page controller.
    QWidget* create(QWidget* parent);
    // Adds the page to the stack; the page.
    QWidget* build(QStackedWidget* stack);

private:
    QPointer<ETOnlineService> m_service;
    QPointer<ETPageControllerOnlineService> m_pageController;
};
