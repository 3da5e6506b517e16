#pragma once

#include "ETController.h"

// The controller of the cart page.
class ETOrderDisplayController : public ETController
{
    Q_OBJECT

public:
    static ETOrderDisplayController* instance();

signals:
    // The cart page was rebuilt.
    void contentUpdated();

public slots:
    // Rebuilds the cart page from the cart.
    void updateContent();

private:
    ETOrderDisplayController();
};
