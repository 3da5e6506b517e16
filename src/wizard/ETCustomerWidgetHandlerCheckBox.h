#pragma once

#include "ETCustomerWidgetHandler.h"

// A yes/no customer field (the newsletter consent): a check box with a
// wrapping text beside it; the record keeps "1" or "0".
class ETCustomerWidgetHandlerCheckBox : public ETCustomerWidgetHandler
{
    Q_OBJECT

public:
    ETCustomerWidgetHandlerCheckBox(ETCustomer* customer, QWidget* page, const QString& key, const QString& text);

    QWidget* createWidget(QObject* receiver) override;
    void loadFromCustomer() override;
    bool isValid() override { return true; }
    QString value() override;

private:
    QString m_text;
};
