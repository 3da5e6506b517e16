#pragma once

#include <QWidget>

class ETInfoCheckBoxStack;

// The burn page of the processing screen: the list of the burner's steps,
// each marked while it runs and when it is done.
class ETProcessOrderWidgetBurn : public QWidget
{
    Q_OBJECT

public:
    explicit ETProcessOrderWidgetBurn(QWidget* parent = nullptr);
    ~ETProcessOrderWidgetBurn() override;

    ETInfoCheckBoxStack* steps() const { return m_steps; }

public slots:
    virtual void beginAction(uint action);
    virtual void endAction(uint action);
    // One entry for every set bit of actions, in ascending bit order.
    void configureBoxStack(uint actions);

private:
    ETInfoCheckBoxStack* m_steps = nullptr;
};
