/*
 * Turns a request for another product group into a switch of the prints mode, using steps shared
 * by all widgets of this class. The steps name the current group, settle which group to enter and
 * carry out the switch.
 */
#include "ET2LinePoliticsWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {
// Built on first use, so steps can be installed before any widget exists.
ET2LinePoliticsWidget::Steps& installedSteps()
{
    static ET2LinePoliticsWidget::Steps steps;
    return steps;
}
} // namespace

void ET2LinePoliticsWidget::setSteps(const Steps& steps)
{
    installedSteps() = steps;
}

ET2LinePoliticsWidget::ET2LinePoliticsWidget(QWidget* parent)
    : QWidget(parent)
{
}

void ET2LinePoliticsWidget::setButtonGroup(QButtonGroup* group)
{
    m_group = group;
}

void ET2LinePoliticsWidget::checkRadioButtonForProductGroup(ETProductGroup group)
{
    if (!m_group)
        return;
    if (QAbstractButton* button = m_group->button(int(group)))
        button->setChecked(true);
}

void ET2LinePoliticsWidget::changeProductGroup(int group)
{
    const Steps& steps = installedSteps();
    if (!steps.currentGroup || !steps.decide || !steps.switchTo)
        return;
    const int current = steps.currentGroup();
    if (group == current)
        return;
    const int answer = steps.decide(group);
    // With group 1 current and 2 wanted, an answer of 1 checks button 1 again, as the buttons may
    // already show 2.
    if (answer != current)
        steps.switchTo(answer);
    else
        checkRadioButtonForProductGroup(static_cast<ETProductGroup>(current));
}
