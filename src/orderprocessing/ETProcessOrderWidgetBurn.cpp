#include "ETProcessOrderWidgetBurn.h"

#include "ETInfoCheckBoxStack.h"

#include <QVBoxLayout>

ETProcessOrderWidgetBurn::ETProcessOrderWidgetBurn(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    m_steps = new ETInfoCheckBoxStack(this, QStringLiteral("burnSteps"));
    layout->addWidget(m_steps);
    layout->addStretch(3);
}

ETProcessOrderWidgetBurn::~ETProcessOrderWidgetBurn() = default;

void ETProcessOrderWidgetBurn::beginAction(uint action)
{
    m_steps->beginAction(action);
}

void ETProcessOrderWidgetBurn::endAction(uint action)
{
    m_steps->endAction(action);
}

void ETProcessOrderWidgetBurn::configureBoxStack(uint actions)
{
    // A fresh list, so that no step of an earlier burner stays (the list
    // itself keeps the lines of bits above the highest one set).
    auto* steps = new ETInfoCheckBoxStack(this, QStringLiteral("burnSteps"));
    steps->setSteps(actions);
    delete layout()->replaceWidget(m_steps, steps);
    delete m_steps;
    m_steps = steps;
}
