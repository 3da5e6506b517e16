#pragma once

#include <QSpinBox>

// A spin box for order quantities from 1 to a maximum. Besides every value
// change it reports the quantity once more after every key release, so that
// a form recomputes its prices even when typing did not change the value.
class ETAmountLineEdit : public QSpinBox
{
    Q_OBJECT

public:
    ETAmountLineEdit(int maximum, QWidget* parent);
    ~ETAmountLineEdit() override;

signals:
    void amountChanged(int amount);

public slots:
    void theTextChanged(const QString& text);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};
