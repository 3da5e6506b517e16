#pragma once

#include "ETCustomerWidgetHandler.h"

// A customer field entered as one line of text: the field table gives its
// width, its maximum length and the pattern its input must match as a whole
// (characters that cannot lead to a match are refused). The postal code
// follows the billing country: its pattern becomes the country's, and a
// country without one (or with one that is no valid expression) disables and
// empties it. Password fields echo dots; a mandatory password must equal its
// confirmation.
class ETCustomerWidgetHandlerLineEdit : public ETCustomerWidgetHandler
{
    Q_OBJECT

public:
    using ETCustomerWidgetHandler::ETCustomerWidgetHandler;

    QWidget* createWidget(QObject* receiver) override;
    void loadFromCustomer() override;
    bool isValid() override;
    QString value() override;

public slots:
    void setRegExpForCountry(const QString& country) override;
};
