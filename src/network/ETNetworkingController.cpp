/*
 * Runs the actions in list order and stops at the first one that ends in an error; the three
 * execute methods differ in how they treat that error. One gives up at once, one asks for a retry
 * without a progress window, and one runs the same retry loop under a window with a cancel button.
 * Every run overwrites m_lastResult, so after a failure it holds the error that ended the list.
 */
#include "ETNetworkingController.h"

#include "ETNetworking.h"
#include "ETNetworkingAction.h"
#include "ETProgressDialogController.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProgressDialog>

#include <memory>

namespace {

void networkingControllerReport(const ETNetworkingAction* action, const ETNetworkingResult& result)
{
    qWarning().noquote() << QStringLiteral("ETNetworkingController::execute() %1 failed, error %2")
                                .arg(action->requestName())
                                .arg(result.errorCode());
}

// The cancel button of the open window stops the running transfer at once.
void networkingControllerConnectCancel(ETProgressDialogController* progress)
{
    // This is called again after each reopen; the unique connection keeps one click from calling
    // abort twice when the dialog is still the same object.
    if (QProgressDialog* dialog = progress->dialog())
        QObject::connect(dialog, &QProgressDialog::canceled, ETNetworking::instance(), &ETNetworking::abort,
                         Qt::UniqueConnection);
}

} // namespace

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
    // The actions must come from new, and the caller must not delete them or use them after this
    // point.
    qDeleteAll(m_actions);
    m_actions.clear();
}

bool ETNetworkingController::executeWithoutUser()
{
    for (ETNetworkingAction* action : std::as_const(m_actions)) {
        m_lastResult = action->run();
        if (m_lastResult.hasError()) {
            networkingControllerReport(action, m_lastResult);
            return false;
        }
    }
    return true;
}

bool ETNetworkingController::executeSilently()
{
    for (ETNetworkingAction* action : std::as_const(m_actions)) {
        m_lastResult = action->run();
        while (m_lastResult.hasError()) {
            networkingControllerReport(action, m_lastResult);
            if (!m_lastResult.error().askRetry(nullptr))
                return false;
            m_lastResult = action->run();
        }
    }
    return true;
}

bool ETNetworkingController::execute()
{
    if (m_actions.isEmpty())
        return true;
    std::unique_ptr<ETProgressDialogController> progress(new ETProgressDialogController);
    m_progress = progress.get();
    progress->start(QCoreApplication::translate("ETNetworkingController", "Kommunikation mit dem Server ..."),
                    actionCount(), 0);
    networkingControllerConnectCancel(m_progress);
    bool canceled = false;
    for (ETNetworkingAction* action : std::as_const(m_actions)) {
        if (!action->progressText().isEmpty())
            progress->setLabelText(action->progressText());
        m_lastResult = action->run();
        while (m_lastResult.hasError()) {
            networkingControllerReport(action, m_lastResult);
            // A transfer the user stopped is not offered again.
            if (progress->wasCanceled())
                break;
            // The progress window is closed while the question is open. The reopened one may have
            // another dialog, so its cancel button is connected again.
            progress->finish(0);
            const bool retry = m_lastResult.error().askRetry(nullptr);
            progress->reopen();
            networkingControllerConnectCancel(m_progress);
            if (!retry || progress->wasCanceled())
                break;
            m_lastResult = action->run();
        }
        // One step for each action, whatever the number of its retries.
        progress->increaseProgress(1);
        canceled = progress->wasCanceled();
        if (canceled || m_lastResult.hasError())
            break;
    }
    // A cancel during the last action gives false even when its reply arrived without error.
    const bool done = !m_lastResult.hasError() && !canceled;
    progress->finish(done ? m_pauseWhenDone : 0);
    // Cleared before the unique_ptr destroys the window it points to.
    m_progress = nullptr;
    return done;
}
