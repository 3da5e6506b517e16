#pragma once

#include "ETModeFactory.h"

// Builds the cart page (mode 3) once: the summary browser (with the
// cross-selling column when that is enabled), under it the panel with the
// order-source choice, the total and the start button (or, in an edition
// that takes orders only on CD at a shop, a panel with the shop-price note
// and the start button); the page's widgets are handed to the cart page's
// controller. The headline's cart button is the mode's button.
class ETOrderDisplayFactory : public ETModeFactory
{
    Q_OBJECT

public:
    ETOrderDisplayFactory();
    ~ETOrderDisplayFactory() override;

    void buildMode() override;
    // Builds the page under the parent and fills it from the cart.
    virtual QWidget* createPage(QWidget* parent);
};
