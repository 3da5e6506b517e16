#pragma once

#include <QList>

// Something that must run when the program quits (saving the open project,
// stopping work). Handlers are kept process-wide in registration order; the
// application controller calls them before it removes the temporary folders.
class ETQuitHandler
{
public:
    virtual ~ETQuitHandler();
    virtual void quitHook() = 0;

    // Appends a handler (not owned; it must outlive the program's quit).
    static void registerHandler(ETQuitHandler* handler);
    static void unregisterHandler(ETQuitHandler* handler);
    static QList<ETQuitHandler*> handlers();
};
