#pragma once

#include "ETFactory.h"

class ETStartPageWidget;
class QWidget;

// Builds the start page (program mode 0) while the main window is
// configured and hands page and controller to program mode 0.
class ETStartPageFactory : public ETFactory
{
    Q_OBJECT

public:
    static ETStartPageFactory* instance();

    // Builds the page into the main window's mode stack and gives it to
    // program mode 0. 0 when built; 255 when the start-screen layout could
    // not be read (the user has been told), and the program start ends with
    // that status before the main window is shown.
    int buildStartPage();
    // The page for the stack: the start page widget in a frameless scroll
    // area for the freely placed start screen, the listed start screen
    // itself for the listed form; null when the layout could not be read.
    QWidget* createPage(QWidget* pageStack);

    ETStartPageWidget* startPageWidget() const { return m_widget; }

private:
    ETStartPageFactory();

    ETStartPageWidget* m_widget = nullptr;
};
