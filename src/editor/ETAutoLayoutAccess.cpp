/*
 * The base class is also the fallback: its methods do nothing or answer false, null or an empty
 * list, and instance() hands out one static object of it while nothing is installed, so callers
 * need no null test.
 */
#include "ETAutoLayoutAccess.h"

#include <atomic>

namespace {
ETAutoLayoutAccess etAutoLayoutAccessNone;
std::atomic<ETAutoLayoutAccess*> etAutoLayoutAccessInstalled {nullptr};
} // namespace

ETAutoLayoutAccess::~ETAutoLayoutAccess() = default;

void ETAutoLayoutAccess::activate(bool) {}

bool ETAutoLayoutAccess::isActive() const
{
    return false;
}

void ETAutoLayoutAccess::fire(const ETPhotoFunPageList&) {}

void ETAutoLayoutAccess::relayout(ETPhotoFunPage*, const QString&, ETMacroListOfCommands*) {}

bool ETAutoLayoutAccess::hasSuggestion(ETPhotoFunPage*) const
{
    return false;
}

ETTemplate* ETAutoLayoutAccess::collageTemplate(ETPhotoFunPage*)
{
    return nullptr;
}

QList<ETPhotoFunPageModification*> ETAutoLayoutAccess::collage(const ETImageList&, ETPhotoFunPage*, int)
{
    return {};
}

bool ETAutoLayoutAccess::startAssistant(ETPhotoFunController*)
{
    return false;
}

ETAutoLayoutAccess* ETAutoLayoutAccess::instance()
{
    // Read once, so that the pointer tested is the pointer returned even if install() runs in
    // between.
    ETAutoLayoutAccess* access = etAutoLayoutAccessInstalled.load();
    return access ? access : &etAutoLayoutAccessNone;
}

void ETAutoLayoutAccess::install(ETAutoLayoutAccess* access)
{
    etAutoLayoutAccessInstalled.store(access);
}
