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
// keeps one and installs it for the shell's factories and dialog headers;
// until one is installed they get the plain buttons of ETFactoryButtons.
class ETFactoryButtonsAbstract
{
public:
    virtual ~ETFactoryButtonsAbstract();

    // The installed factory, or the plain one.
    static ETFactoryButtonsAbstract* instance();
    // Installs the factory (not owned; it must outlive its use); null
    // restores the plain one. GUI thread only.
    static void install(ETFactoryButtonsAbstract* factory);

    virtual QPushButton* createPushButton(const QString& text, QWidget* parent) = 0;
    virtual QToolButton* createToolButton(QWidget* parent) = 0;
    virtual ETPushButton* createSpecialPushButton(QWidget* parent, const QString& imageName) = 0;
    virtual ETCheckBox* createCheckBox(QWidget* parent, QAction* action) = 0;
};
