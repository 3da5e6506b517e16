#include "ETFactoryPageOnlineServices.h"

#include "ETOnlineService.h"
#include "ETPageControllerOnlineService.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

ETFactoryPageOnlineServices::ETFactoryPageOnlineServices(ETOnlineService* service,
                                                         ETPageControllerOnlineService* pageController)
    : ETFactory(nullptr)
    , m_service(service)
    , m_pageController(pageController)
{
}

QWidget* ETFactoryPageOnlineServices::build(QStackedWidget* stack)
{
    auto* page = new QWidget(stack);
    page->setObjectName(m_service ? m_service->name() : QString());
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(m_service ? m_service->name() : QString(), page));
    layout->addStretch(1);
    stack->addWidget(page);
    return page;
}
