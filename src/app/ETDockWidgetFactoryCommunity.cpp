/*
 * Builds the web-album panel from the services that the configuration switches on. It first
 * collects each service with its page controller, then numbers them, and only then fills the combo
 * box and the page stack in the same order. The position in the box, the position in the stack and
 * the service's index therefore have to agree, as the box's index selects the page directly.
 */
#include "ETDockWidgetFactoryCommunity.h"

#include "ETApplicationConfig.h"
#include "ETFactoryPageOnlineServices.h"
#include "ETFactoryPageOverviewServices.h"
#include "ETFlickrAPI.h"
#include "ETLeftSideController.h"
#include "ETLocrAPI.h"
#include "ETMediacenterAPI.h"
#include "ETPageFlickrControllerOnlineService.h"
#include "ETPageLocrControllerOnlineService.h"
#include "ETPageMediacenterControllerOnlineService.h"

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QStackedWidget>
#include <QVBoxLayout>

ETDockWidgetFactoryCommunity::ETDockWidgetFactoryCommunity()
    : ETFactory(ETLeftSideController::instance())
{
}

ETDockWidgetFactoryCommunity::~ETDockWidgetFactoryCommunity() = default;

// Asks for the same three switches that createWidget() reads; a service added there has to be
// added here too. With none of them on, the panel would hold just the overview.
bool ETDockWidgetFactoryCommunity::isWanted()
{
    ETApplicationConfig* config = ETApplicationConfig::instance();
    return config->useFlickrService() || config->useLocrService() || config->useQuandisService();
}

QWidget* ETDockWidgetFactoryCommunity::createWidget(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    setBackgroundGradient(panel, QPoint(0, 350), QPoint(10, 0));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto* services = new QComboBox(panel);
    ETLeftSideController::instance()->setServiceBox(services);
    auto* pages = new QStackedWidget(panel);
    layout->addWidget(services);
    layout->addWidget(pages, 1);

    ETApplicationConfig* config = ETApplicationConfig::instance();
    QList<QPair<ETOnlineService*, ETPageControllerOnlineService*>> offered;
    if (config->useLocrService())
        offered.append({ETLocrAPI::instance(), ETPageLocrControllerOnlineService::instance()});
    if (config->useFlickrService())
        offered.append({ETFlickrAPI::instance(), ETPageFlickrControllerOnlineService::instance()});
    if (config->useQuandisService())
        offered.append({ETMediacenterAPI::instance(), ETPageMediacenterControllerOnlineService::instance()});
    // The services know their entries before the overview's logos are made:
    // a logo chooses its service's entry.
    int number = 0;
    // Counting starts at 1 because 0 belongs to the overview. With locr off and the other two on,
    // Flickr gets 1 and the media center 2.
    for (const auto& offer : std::as_const(offered))
        offer.first->setIndex(++number);
    // The first entry makes the empty box choose index 0 and emit currentIndexChanged. Nothing is
    // connected yet, so no page controller is called while the panel is being built.
    services->addItem(tr("Verfügbare Services"));
    ETFactoryPageOverviewServices().build(pages);
    // The chosen entry's page shows first: what its controller asks the
    // service, and tells when the service fails, belongs to that page.
    connect(services, &QComboBox::currentIndexChanged, pages, &QStackedWidget::setCurrentIndex);
    // Qt calls directly connected slots in the order of connection, so the stack's connection has
    // to stay ahead of this loop. Every page controller hears each change of the box, not just the
    // choice of its own entry; the number passed is the index() of the chosen service, or 0 for
    // the overview.
    for (const auto& [service, pageController] : offered) {
        services->addItem(tr("Meine Bilder bei") + QLatin1Char(' ') + service->name(), service->index());
        ETFactoryPageOnlineServices(service, pageController).build(pages);
        // The chosen service's page controller refreshes its albums.
        connect(services, &QComboBox::currentIndexChanged, pageController,
                &ETPageControllerOnlineService::currentIndexChanged);
    }
    return panel;
}
