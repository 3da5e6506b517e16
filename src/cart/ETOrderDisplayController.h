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

signals:
    // The cart page was rebuilt.
    void contentUpdated();

public slots:
    // The cart page is about to be shown: it is brought up to date.
    void aboutToShow();
    // Rebuilds the cart page from the cart.
    void updateContent();
    // Which of the partner-list and price-update buttons the cart page
    // shows: decided from the order ways of the ordering details and, in a
    // generic edition, from whether a retail partner is chosen; told through
    // the retail-partner controller's signals.
    void updatePartnerButtons();

private:
    ETOrderDisplayController();

    QPointer<ETOrderSourceChoiceWidget> m_orderSourceChoice;
};
