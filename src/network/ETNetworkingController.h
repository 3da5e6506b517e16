#pragma once

#include "ETNetworkingResult.h"

#include <QList>
#include <QObject>

class ETNetworkingAction;
class ETProgressDialogController;

// Runs a list of lab requests one after the other; true when all succeeded
// and the user did not cancel. A failing request is never dropped silently:
// its error is shown and the request is tried again while the user asks
// for it; the requests behind one that fails for good do not run. Made on
// the stack, used once; owns the actions.
class ETNetworkingController : public QObject
{
    Q_OBJECT

public:
    explicit ETNetworkingController(const QList<ETNetworkingAction*>& actions);
    // A controller holding just the one action.
    explicit ETNetworkingController(ETNetworkingAction* action);
    ~ETNetworkingController() override;

    // Under a progress window whose cancel button also stops the running
    // transfer.
    virtual bool execute();
    // Without a progress window; a failing request still asks for a retry.
    virtual bool executeSilently();
    // Without any window, for runs that have no user (the price update of a
    // scheduled start): the first failing request ends the run.
    bool executeWithoutUser();
    virtual int actionCount() const { return int(m_actions.size()); }
    // Seconds the progress window of execute stays with its full bar when
    // every request went through, so that a quick run is seen to have
    // finished (0, the default: it closes at once).
    void setPauseWhenDone(int seconds) { m_pauseWhenDone = seconds; }

    // The reply of the last request run; an empty success before any.
    const ETNetworkingResult& lastResult() const { return m_lastResult; }

private:
    QList<ETNetworkingAction*> m_actions;
    ETProgressDialogController* m_progress = nullptr;
    ETNetworkingResult m_lastResult{0};
    int m_pauseWhenDone = 0;
};
