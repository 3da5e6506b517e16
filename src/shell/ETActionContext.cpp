/*
 * Holds the one process-wide pointer that install() sets and instance() reads, and the neutral
 * answers a context gives where nothing overrides them: null, 0, false, or 5 for the mode.
 */
#include "ETActionContext.h"

#include <atomic>

namespace {
std::atomic<ETActionContext*> installedContext{nullptr};
}

ETActionContext::~ETActionContext() = default;

QObject* ETActionContext::receiver(Receiver) const
{
    return nullptr;
}

QObject* ETActionContext::existingReceiver(Receiver kind) const
{
    // A context that overrides receiver() alone gives the same answer here, so asking may make the
    // object.
    return receiver(kind);
}

int ETActionContext::currentProgramMode() const
{
    return 5;
}

int ETActionContext::editorProductKind() const
{
    return 0;
}

int ETActionContext::printsProductGroup() const
{
    return 0;
}

QWidget* ETActionContext::createQualityLight() const
{
    return nullptr;
}

bool ETActionContext::onlinePictureSearchOffered() const
{
    return false;
}

ETController* ETActionContext::currentController() const
{
    return nullptr;
}

ETActionContext* ETActionContext::instance()
{
    static ETActionContext empty;
    ETActionContext* context = installedContext.load();
    return context ? context : &empty;
}

void ETActionContext::install(ETActionContext* context)
{
    installedContext.store(context);
}
