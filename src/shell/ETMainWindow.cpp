#include "ETMainWindow.h"

#include "ETApplicationConfig.h"
#include "ETApplicationControl.h"
#include "ETConfigGeneral.h"
#include "ETIconLookup.h"
#include "ETRequesterController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>

namespace {
ETMainWindow::CloseSteps* installedCloseSteps = nullptr;
}

ETMainWindow::CloseSteps::~CloseSteps() = default;

ETMainWindow* ETMainWindow::instance()
{
    // Lives until the process ends.
    static ETMainWindow* window = new ETMainWindow;
    return window;
}

void ETMainWindow::setCloseSteps(CloseSteps* steps)
{
    installedCloseSteps = steps;
}

ETMainWindow::ETMainWindow()
    : QMainWindow(nullptr)
{
    // The document marks its changes through the application control.
    ETApplicationControl::setModifiedMark([window = QPointer<ETMainWindow>(this)] {
        if (window)
            window->markModified();
    });
    setDocumentTitle(QString());
    const QPixmap icon = ETIconLookup::load(QStringLiteral("keyaccount/32.xpm"));
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));
    qApp->installEventFilter(this);
}

bool ETMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Hide || watched == this || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
    if (!widget->isWindow() || (type != Qt::Dialog && type != Qt::Window && type != Qt::Sheet))
        return false;
    // Decided once the closing is done: only when no window of the program
    // has the keyboard then.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !QApplication::activeWindow() && !QApplication::activeModalWidget()
            && !QApplication::activePopupWidget())
            activateWindow();
    });
    return false;
}

void ETMainWindow::setDocumentTitle(const QString& title)
{
    QString text = ETApplicationConfig::instance()->windowTitle();
    if (!title.isEmpty())
        text += QStringLiteral(" - ") + title;
    setWindowTitle(text);
}

void ETMainWindow::markModified()
{
    if (!windowTitle().endsWith(QLatin1Char('*')))
        setWindowTitle(windowTitle() + QLatin1Char('*'));
}

void ETMainWindow::quitRequested()
{
    close();
}

void ETMainWindow::closeEvent(QCloseEvent* event)
{
    CloseSteps* steps = installedCloseSteps;
    if (steps && !steps->leaveCurrentMode()) {
        event->ignore();
        return;
    }
    if (steps && steps->cartItemCount() > 0) {
        bool saveCart = false;
        if (!ETRequesterController::instance()->askQuitWithCart(&saveCart)) {
            event->ignore();
            return;
        }
        if (saveCart)
            steps->saveCart();
    }
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->saveWindowGeometry(this, QStringLiteral("mainwindow"));
    general->closeSettings();
    if (steps)
        steps->prepareQuit();
    event->accept();
}
