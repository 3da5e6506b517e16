// The main window as the editor's tests meet it: the program started on a
// copy of the demo resources, without the tip of the day and the warning
// about an old price list, its window shown and active; and the canvas of
// its editor page.
#pragma once

#include "AppTestSupport.h"
#include "DemoResources.h"
#include "../config/PreferenceTestSupport.h"

#include "ETAbstractDecoration.h"
#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETGraphicsPagesView.h"
#include "ETRoot.h"

#include <QAction>
#include <QDataStream>
#include <QMainWindow>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QToolButton>

namespace EditorWindow {

// Starts the program's main window; answers what went wrong, empty when it
// shows and is active.
inline QString start()
{
    if (DemoResources::useCopy().isEmpty())
        return QStringLiteral("no copy of the demo resources");
    ETAppearanceConfig::instance()->load();
    PreferenceTestSupport::askNothingAtStart();
    QStringList errors;
    QMainWindow* window = AppTest::startMainWindow(&errors);
    if (!window)
        return errors.isEmpty() ? QStringLiteral("the main window did not show") : errors.join(QLatin1Char('\n'));
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? QString() : QStringLiteral("the main window is not active");
}

// Starts the main window and a new photo book shown at its first spread;
// answers what went wrong, empty when both are there.
inline QString startWithBook()
{
    const QString started = start();
    if (!started.isEmpty())
        return started;
    return AppTest::startBookAtFirstSpread() ? QString() : QStringLiteral("no photo book at its first spread");
}

// The canvas of the editor page; null before the editor was first needed.
inline ETGraphicsPagesView* view()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

// Presses the visible, enabled tool button of the action in the window;
// false when none shows.
inline bool pressToolButton(int actionType)
{
    QAction* action = ETActionRegistry::instance()->getAction(actionType);
    for (QToolButton* button : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
        if (button->defaultAction() == action && button->isVisible() && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// Switches "Auto-Layout" on or off where the window shows it: its tool
// button, else its menu entry; false when it shows nowhere or is off (it
// is on only while an area is selected).
inline bool switchAutoLayout(bool on)
{
    QAction* action = ETActionRegistry::instance()->getAction(102);
    // The editor checks its actions a moment after a selection.
    if (!action || !QTest::qWaitFor([action] { return action->isEnabled(); }, 2000))
        return false;
    if (action->isChecked() == on)
        return true;
    if (!pressToolButton(102)) {
        bool shown = false;
        for (QObject* owner : action->associatedObjects())
            shown = shown || (qobject_cast<QWidget*>(owner) && !qobject_cast<QToolButton*>(owner));
        if (!shown)
            return false;
        action->trigger();
        QCoreApplication::processEvents();
    }
    return action->isChecked() == on;
}

// Sets the data a decoration (a clipart or a mask) carries when it is
// dragged from its panel: its unique name, as the panel writes it.
inline void setDecorationDrag(QMimeData* drag, const QString& uniqueName)
{
    QByteArray names;
    QDataStream stream(&names, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_5);
    stream << uniqueName;
    drag->setData(ETAbstractDecoration::mimeType(), names);
}
} // namespace EditorWindow
