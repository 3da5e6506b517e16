// What the editor's controller received while a test watched: the commands
// (by slot name, as its command object announces them) and what the open
// document reported to it. The probe listens from its making (or from
// watch()) until it goes; the editor keeps no log of its own.
#pragma once

#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ZelkEditorCommandProbe
{
public:
    // Watches the editor (the controller instance() gives when none is
    // named; null watches nothing until watch(), for an editor made later).
    explicit ZelkEditorCommandProbe(ETPhotoFunController* editor = ETPhotoFunController::instance()) { watch(editor); }
    ZelkEditorCommandProbe(const ZelkEditorCommandProbe&) = delete;
    ZelkEditorCommandProbe& operator=(const ZelkEditorCommandProbe&) = delete;

    void watch(ETPhotoFunController* editor)
    {
        if (!editor)
            return;
        ETPhotoFunControllerCommands* commands = editor->commands();
        QObject::connect(commands, &ETPhotoFunControllerCommands::commandReceived, &myContext,
                         [this](const QString& command) { myCommands.append(command); });
        QObject::connect(commands, &ETPhotoFunControllerCommands::notificationReceived, &myContext,
                         [this](const QString& name) { myNotifications.append(name); });
    }

    // The commands received so far, oldest first.
    QStringList commands() const { return myCommands; }
    void clearCommands() { myCommands.clear(); }
    // What the open document reported so far, oldest first.
    QStringList notifications() const { return myNotifications; }
    void clearNotifications() { myNotifications.clear(); }

private:
    // Receives the connections; they go with the probe.
    QObject myContext;
    QStringList myCommands;
    QStringList myNotifications;
};
