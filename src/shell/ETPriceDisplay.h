#pragma once

#include <QLineEdit>

// A read-only, right-aligned field showing an amount in cents as a price of
// the configured currency; empty and disabled for amounts of 0 or less.
class ETPriceDisplay : public QLineEdit
{
    Q_OBJECT

public:
    ETPriceDisplay(QWidget* parent, const QString& name);
    ~ETPriceDisplay() override;

    void setPrice(int cents);
};
