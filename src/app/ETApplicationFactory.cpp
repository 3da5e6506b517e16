#include "ETApplicationFactory.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETMainWindow.h"
#include "ETRoot.h"
#include "ETSplashScreen.h"

#include <QMainWindow>
#include <QStackedWidget>

ETApplicationFactory::ETApplicationFactory(QObject* parent)
    : QObject(parent)
{
}

ETApplicationFactory::~ETApplicationFactory() = default;

QMainWindow* ETApplicationFactory::mainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = ETMainWindow::instance();
        m_mainWindow->resize(1024, 700);
        ETApplicationController::instance()->setMainWindow(m_mainWindow);
    }
    return m_mainWindow;
}

void ETApplicationFactory::buildMainWindow()
{
    QMainWindow* window = mainWindow();
    // Key 27: the main window's background.
    ETAppearanceConfig::instance()->applyBackground(window, 27);
    auto* stack = new QStackedWidget(window);
    window->setCentralWidget(stack);
    ETApplicationController::instance()->setModeStack(stack);
    window->setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    window->setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    window->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);

    ETSplashScreen::instance()->showMessage(tr("Erzeuge Infoseite"));
    if (ETConfigGeneral::instance()->photoShowFolder().isEmpty())
        ETRoot::showMainWindowMaximized();
    ETSplashScreen::instance()->showMessage(tr("Konfiguriere Hauptfenster"));
}
