#include "ETNetworkingController.h"

#include "ETNetworkingAction.h"
#include "ETProgressDialogController.h"

#include <QCoreApplication>
#include <QDebug>

ETNetworkingController::ETNetworkingController(const QList<ETNetworkingAction*>& actions)
    : m_actions(actions)
{
}

ETNetworkingController::ETNetworkingController(ETNetworkingAction* action)
    : m_actions{action}
{
}

ETNetworkingController::~ETNetworkingController()
{
    qDeleteAll(m_actions);
}

bool ETNetworkingController::executeWithoutUser()
{
    for (ETNetworkingAction* action : std::as_const(m_actions)) {
        if (!action->run()) {
            qWarning().noquote() << QStringLiteral("ETNetworkingController::execute() %1 failed, error %2")
                                        .arg(action->requestName())
                                        .arg(action->error().code());
            return false;
        }
    }
    return true;
}

bool ETNetworkingController::execute()
{
    if (m_actions.isEmpty())
        return true;
    ETProgressDialogController progress;
    progress.start(QCoreApplication::translate("ETNetworkingController", "Kommunikation mit dem Server ..."),
                   int(m_actions.size()), 0);
    bool succeeded = true;
    bool canceled = false;
    for (ETNetworkingAction* action : std::as_const(m_actions)) {
        if (!action->progressText().isEmpty())
            progress.setLabelText(action->progressText());
        succeeded = action->run();
        // A failed request is never dropped silently: the user is told and
        // decides whether it is tried again.
        while (!succeeded) {
            qWarning().noquote() << QStringLiteral("ETNetworkingController::execute() %1 failed, error %2")
                                        .arg(action->requestName())
                                        .arg(action->error().code());
            progress.finish(0);
            const bool retry = action->error().askRetry(nullptr);
            progress.reopen();
            if (!retry || progress.wasCanceled())
                break;
            succeeded = action->run();
        }
        progress.increaseProgress(1);
        canceled = progress.wasCanceled();
        if (canceled || !succeeded)
            break;
    }
    progress.finish(0);
    return succeeded && !canceled;
}
