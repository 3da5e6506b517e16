#include "ETSplashStatus.h"

#include <mutex>

namespace {

std::mutex& displayMutex()
{
    static std::mutex mutex;
    return mutex;
}

ETSplashStatus::Display& installedDisplay()
{
    static ETSplashStatus::Display display;
    return display;
}

} // namespace

void ETSplashStatus::show(const QString& text)
{
    Display display;
    {
        std::scoped_lock lock(displayMutex());
        display = installedDisplay();
    }
    if (display)
        display(text);
}

void ETSplashStatus::install(Display display)
{
    std::scoped_lock lock(displayMutex());
    installedDisplay() = std::move(display);
}
