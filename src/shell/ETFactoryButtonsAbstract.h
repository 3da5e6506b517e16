#pragma once

#include <QString>

class ETCheckBox;
class ETPushButton;
class QAction;
class QPushButton;
class QToolButton;
class QWidget;

// The one place that decides which classes the program's push buttons, tool
// buttons, picture buttons and action check boxes are. The composition root
// keeps one.
class ETFactoryButtonsAbstract
{
public:
    virtual ~ETFactoryButtonsAbstract();

    virtual QPushButton* createPushButton(const QString& text, QWidget* parent) = 0;
    virtual QToolButton* createToolButton(QWidget* parent) = 0;
    virtual ETPushButton* createSpecialPushButton(QWidget* parent, const QString& imageName) = 0;
    virtual ETCheckBox* createCheckBox(QWidget* parent, QAction* action) = 0;
};
