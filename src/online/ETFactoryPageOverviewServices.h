// Builds the overview page of the web-album panel ("Verfügbare Services"):
// one block per enabled service (locr, Flickr, the media center, in that
// order) with its logo button, its description, an "Info" link and, where
// the service offers it, the upload-after-order box. Block i starts at grid
// row 4 × i; a missing element leaves its row to the next one, a missing
// logo keeps its row empty. A logo click chooses the service's entry of the
// services box (through the image panel's controller).
#pragma once

#include "ETFactory.h"

#include <QList>

class ETOnlineService;
class QStackedWidget;

class ETFactoryPageOverviewServices : public ETFactory
{
    Q_OBJECT

public:
    ETFactoryPageOverviewServices();

    // The services the application configuration switches on, in order.
    static QList<ETOnlineService*> enabledServices();

    // The page of the enabled services.
    QWidget* create(QWidget* parent);
    // The page of these services, in order.
    QWidget* create(QWidget* parent, const QList<ETOnlineService*>& services);
    // Adds the page to the stack; the page.
    QWidget* build(QStackedWidget* stack);
};
