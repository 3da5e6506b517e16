#pragma once

#include <atomic>

// A process-wide service that another subsystem installs later (for example
// the template registry behind a narrow lookup interface). Until something
// is installed, instance() answers a built-in fallback that knows nothing.
template <class Interface, class Fallback>
class ETInstalledService
{
public:
    static Interface* instance()
    {
        static Fallback fallback;
        Interface* installed = slot().load(std::memory_order_acquire);
        return installed ? installed : &fallback;
    }

    // The installed service, or null while none is.
    static Interface* installed() { return slot().load(std::memory_order_acquire); }

    static void install(Interface* service) { slot().store(service, std::memory_order_release); }

private:
    static std::atomic<Interface*>& slot()
    {
        static std::atomic<Interface*> installed {nullptr};
        return installed;
    }
};
