#pragma once

#include "ETProductGroup.h"

#include <QPointer>
#include <QWidget>

#include <functional>

#include <QButtonGroup>

// The choice between premium and standard photo prints in the prints mode:
// a plain widget that keeps the button group its panel factory made (button
// ids are the product groups). Changing the quality asks the prints mode and
// the application through the installed steps.
class ET2LinePoliticsWidget : public QWidget
{
    Q_OBJECT

public:
    // What a change of quality needs of the prints mode and the application;
    // the composition root installs them. Without them no change is made.
    struct Steps
    {
        // The prints mode's current product group.
        std::function<int()> currentGroup;
        // The group to enter for the wanted one (the user may be asked).
        std::function<int(int wanted)> decide;
        // Switches the prints mode to the cart's order of the group.
        std::function<void(int group)> switchTo;
    };
    static void setSteps(const Steps& steps);

    explicit ET2LinePoliticsWidget(QWidget* parent = nullptr);

    void setButtonGroup(QButtonGroup* group);
    QButtonGroup* buttonGroup() const { return m_group; }

public slots:
    // Selects the button of the group; nothing when there is none.
    void checkRadioButtonForProductGroup(ETProductGroup group);
    void changeProductGroup(int group);

private:
    QPointer<QButtonGroup> m_group;
};
