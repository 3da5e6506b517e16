#pragma once

#include "ETProgramModeID.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>

class ETProgramMode;

// Knows the program modes and the stack of their pages in the main window.
class ETApplicationController : public QObject
{
    Q_OBJECT

public:
    static ETApplicationController* instance();

    // The mode of the id, created on first demand and kept.
    ETProgramMode* programMode(ETProgramModeID id);

    // The main window's central stack of mode pages (set by the application
    // factory); null until then.
    QStackedWidget* modeStack() const { return m_modeStack; }
    void setModeStack(QStackedWidget* stack) { m_modeStack = stack; }

private:
    ETApplicationController();

    QMap<ETProgramModeID, ETProgramMode*> m_programModes;
    QPointer<QStackedWidget> m_modeStack;
};
