#pragma once

#include "ETFactoryButtonsAbstract.h"

// The program's buttons: plain toolkit push and tool buttons, picture
// buttons and action check boxes that keep their size in layouts.
class ETFactoryButtons : public ETFactoryButtonsAbstract
{
public:
    ETFactoryButtons();
    ~ETFactoryButtons() override;

    QPushButton* createPushButton(const QString& text, QWidget* parent) override;
    QToolButton* createToolButton(QWidget* parent) override;
    ETPushButton* createSpecialPushButton(QWidget* parent, const QString& imageName) override;
    ETCheckBox* createCheckBox(QWidget* parent, QAction* action) override;
};
