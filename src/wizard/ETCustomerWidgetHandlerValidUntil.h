#pragma once

#include "ETCustomerWidgetHandler.h"

// The card's expiry date: a month and a year from this year to ten years
// ahead; the record keeps "MM/YY".
class ETCustomerWidgetHandlerValidUntil : public ETCustomerWidgetHandler
{
    Q_OBJECT

public:
    using ETCustomerWidgetHandler::ETCustomerWidgetHandler;

    QWidget* createWidget(QObject* receiver) override;
    void loadFromCustomer() override;
    // Invalid for a year before 2001 or a month outside 1 to 12.
    bool isValid() override;
    QString value() override;
};
