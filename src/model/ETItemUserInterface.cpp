/*
 * Keeps three replaceable callbacks in one process-wide record and routes requests from the item
 * code to them. The setters store a callback under the record's mutex; the callers copy it under
 * the same mutex and run the copy after the lock is released. Without a callback, messages go to
 * the warning output and progress yields null.
 */
#include "ETItemUserInterface.h"

#include "ETProgressDisplay.h"

#include <QDebug>

#include <mutex>

namespace {

struct ETItemUserInterfaceHooks
{
    std::mutex mutex;
    ETItemUserInterface::ProgressFactory progress;
    ETItemUserInterface::RefusedItemsMessage refused;
    ETItemUserInterface::Information information;
};

// The record is built on the first call, whichever function makes it, so a callback can be
// installed even during static initialisation.
ETItemUserInterfaceHooks& etItemUserInterfaceHooks()
{
    static ETItemUserInterfaceHooks hooks;
    return hooks;
}

} // namespace

void ETItemUserInterface::setProgressFactory(ProgressFactory factory)
{
    ETItemUserInterfaceHooks& hooks = etItemUserInterfaceHooks();
    std::scoped_lock lock(hooks.mutex);
    // Storing an empty function brings the fallback behaviour back.
    hooks.progress = std::move(factory);
}

void ETItemUserInterface::setRefusedItemsMessage(RefusedItemsMessage message)
{
    ETItemUserInterfaceHooks& hooks = etItemUserInterfaceHooks();
    std::scoped_lock lock(hooks.mutex);
    hooks.refused = std::move(message);
}

std::unique_ptr<ETProgressDisplay> ETItemUserInterface::startProgress(const QString& label, int maximum)
{
    // The mutex is not recursive: a factory that called back into this class while the lock was
    // held would block itself, so only the copy is made inside the inner block.
    ProgressFactory factory;
    {
        ETItemUserInterfaceHooks& hooks = etItemUserInterfaceHooks();
        std::scoped_lock lock(hooks.mutex);
        factory = hooks.progress;
    }
    return std::unique_ptr<ETProgressDisplay>(factory ? factory(label, maximum) : nullptr);
}

void ETItemUserInterface::setInformation(Information information)
{
    ETItemUserInterfaceHooks& hooks = etItemUserInterfaceHooks();
    std::scoped_lock lock(hooks.mutex);
    hooks.information = std::move(information);
}

void ETItemUserInterface::information(const QString& title, const QString& text)
{
    Information show;
    {
        ETItemUserInterfaceHooks& hooks = etItemUserInterfaceHooks();
        std::scoped_lock lock(hooks.mutex);
        show = hooks.information;
    }
    if (show)
        show(title, text);
    else
        qWarning().noquote() << title << text;
}

void ETItemUserInterface::refusedItems(int count)
{
    RefusedItemsMessage message;
    {
        ETItemUserInterfaceHooks& hooks = etItemUserInterfaceHooks();
        std::scoped_lock lock(hooks.mutex);
        message = hooks.refused;
    }
    if (message)
        message(count);
    else
        qWarning("ETItemContainer: %d Bilder wurden nicht eingefügt", count);
}
