/*
 * One starter function is shared by the whole process behind a mutex; start() copies it under the
 * lock and runs the copy after releasing it, so a running assistant never blocks an install().
 */
#include "ETAssistantStarter.h"

#include <mutex>

namespace {
std::mutex etAssistantStarterMutex;

ETAssistantStarter::Starter& etAssistantStarter()
{
    // Made on first use; both callers hold the mutex while they use the reference.
    static ETAssistantStarter::Starter starter;
    return starter;
}
} // namespace

void ETAssistantStarter::install(Starter starter)
{
    const std::scoped_lock lock(etAssistantStarterMutex);
    etAssistantStarter() = std::move(starter);
}

bool ETAssistantStarter::start(ETPhotoFunController* controller)
{
    Starter starter;
    {
        const std::scoped_lock lock(etAssistantStarterMutex);
        starter = etAssistantStarter();
    }
    if (!starter)
        return false;
    // Called outside the lock: the assistant runs a modal dialog.
    starter(controller);
    return true;
}
