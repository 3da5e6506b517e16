#pragma once

#include "ETController.h"

#include <QPointer>

class ETOrderSourceChoiceWidget;

// The controller of the cart page.
class ETOrderDisplayController : public ETController
{
    Q_OBJECT

public:
    static ETOrderDisplayController* instance();

    // The order-source choice of the cart page, made on first use.
    ETOrderSourceChoiceWidget* orderSourceChoiceWidget();

public slots:
    // Rebuilds the cart page from the cart.
    void updateContent();

private:
    ETOrderDisplayController();

    QPointer<ETOrderSourceChoiceWidget> m_orderSourceChoice;
};
