#pragma once

#include "ETFactory.h"

class QStackedWidget;

// Builds the overview page of the online services: what the web albums offer.
class ETFactoryPageOverviewServices : public ETFactory
{
    Q_OBJECT

public:
    ETFactoryPageOverviewServices();

    // Adds the page to the stack; the page.
    QWidget* build(QStackedWidget* stack);
};
