/*
 * Lays out one block per service in a two-column grid and leaves the reactions to others: a logo
 * click goes to the left side controller, a changed box to the service itself. build() puts the
 * page of the enabled services into the stack, and the create() that takes a list does the real
 * work. Flickr is recognised by its name and gets texts of its own.
 */
#include "ETFactoryPageOverviewServices.h"

#include "ETApplicationConfig.h"
#include "ETFlickrAPI.h"
#include "ETLeftSideController.h"
#include "ETLocrAPI.h"
#include "ETMediacenterAPI.h"
#include "ETOnlineServicePushButton.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>

ETFactoryPageOverviewServices::ETFactoryPageOverviewServices()
    : ETFactory(ETLeftSideController::instance())
{
}

// An instance is fetched just for a service that is switched on; for Flickr the first such call
// creates the object. With none switched on the list is empty and the page has no blocks.
QList<ETOnlineService*> ETFactoryPageOverviewServices::enabledServices()
{
    ETApplicationConfig* config = ETApplicationConfig::instance();
    QList<ETOnlineService*> services;
    if (config->useLocrService())
        services << ETLocrAPI::instance();
    if (config->useFlickrService())
        services << ETFlickrAPI::instance();
    if (config->useQuandisService())
        services << ETMediacenterAPI::instance();
    return services;
}

QWidget* ETFactoryPageOverviewServices::create(QWidget* parent)
{
    return create(parent, enabledServices());
}

QWidget* ETFactoryPageOverviewServices::create(QWidget* parent, const QList<ETOnlineService*>& services)
{
    auto* page = new QWidget(parent);
    page->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setBackgroundGradient(page, QPoint(0, 50), QPoint(0, 0));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(12);
    grid->setColumnStretch(1, 1);

    int block = 0;
    for (ETOnlineService* service : services) {
        // A null entry takes no block number, so the blocks after it close up.
        if (!service)
            continue;
        // Block 1 starts at row 4: logo in 4, description in 5, link in 6, box in 7. Without a
        // description the link moves to 5 and the box to 6, since ++row counts just what is added.
        // A block fills four rows at most, so blocks cannot overlap.
        const int start = 4 * block;
        int row = start;
        const bool flickr = service->name() == QLatin1String("Flickr");
        const QString icon = service->icon();
        if (!icon.isEmpty()) {
            auto* logo = new ETOnlineServicePushButton(service, page);
            logo->setImageFiles(QFileInfo(icon), QFileInfo(icon), QFileInfo(icon));
            logo->setToolTip(flickr ? tr("Dieses Produkt verwendet die Flickr API, ist jedoch nicht von Flickr "
                                         "zugelassen oder lizenziert.")
                                    : tr("Starten Sie das Herunterladen von Bildern"));
            logo->setFocusPolicy(Qt::NoFocus);
            // The image panel's controller reads which entry to choose.
            logo->setProperty("index", service->index());
            connect(logo, &QPushButton::clicked, ETLeftSideController::instance(),
                    &ETLeftSideController::clickedServiceOverview);
            grid->addWidget(logo, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (!service->description().isEmpty()) {
            auto* text = new QLabel(flickr ? tr("Hier können Sie Bilder direkt aus Ihrem Flickr Album laden.")
                                           : service->description(),
                                    page);
            text->setWordWrap(true);
            grid->addWidget(text, ++row, 0, 1, 2);
        }
        const QString info = service->infoUrl();
        if (!info.isEmpty()) {
            auto* link = new QLabel(QStringLiteral("<html><a href=\"%1\">%2</a></html>")
                                        .arg(info.toHtmlEscaped(), tr("Info")),
                                    page);
            link->setTextFormat(Qt::RichText);
            ETOnlineService::openLinksInBrowser(link);
            grid->addWidget(link, ++row, 0, 1, 2);
        }
        if (service->offersUploadAfterOrder()) {
            auto* box = new QCheckBox(tr("Nach der Bestellung zu '%1' hochladen").arg(service->name()), page);
            // The service keeps the box and reacts to its changes.
            service->setUploadCheckBox(box);
            grid->addWidget(box, ++row, 0, 1, 2);
        }
        grid->setRowStretch(start + 3, 6);
        ++block;
    }
    // The row after the last block (12 for three services) takes nearly all spare height, 200
    // against 6 per block, which keeps the blocks at the top.
    grid->setRowStretch(4 * block, 200);
    return page;
}

QWidget* ETFactoryPageOverviewServices::build(QStackedWidget* stack)
{
    QWidget* page = create(stack);
    stack->addWidget(page);
    return page;
}
