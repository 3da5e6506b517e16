#include "ETMainWindow.h"

#include "ETApplicationConfig.h"
#include "ETApplicationControl.h"
#include "ETConfigGeneral.h"
#include "ETIconLookup.h"
#include "ETPlainScrollBars.h"
#include "ETRequesterController.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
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
    // Scroll bars inside the gradient panels keep their plain colours.
    new ETPlainScrollBars(this);
}

namespace {

// Widgets that use the plain arrow and paging keys themselves (choosing in a
// box, stepping a number, moving in a list): while one of them has the
// keyboard, those keys are theirs, not the editor's shortcuts for moving
// frames.
bool keepsItsArrowKeys(QObject* receiver, const QKeyEvent* key)
{
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        return false;
    }
    return qobject_cast<QComboBox*>(receiver) || qobject_cast<QAbstractSpinBox*>(receiver)
        || qobject_cast<QAbstractItemView*>(receiver) || qobject_cast<QAbstractSlider*>(receiver);
}

} // namespace

bool ETMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        if (keepsItsArrowKeys(watched, static_cast<QKeyEvent*>(event)))
            event->accept();
        return false;
    }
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
        if (saveCart && !steps->saveCart()) {
            event->ignore();
            return;
        }
    }
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->saveWindowGeometry(this, QStringLiteral("mainwindow"));
    general->closeSettings();
    if (steps)
        steps->prepareQuit();
    event->accept();
}
