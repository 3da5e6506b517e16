// A process-wide function that another part of the program (or a test)
// installs to replace a default: a saver, a renderer, a message handler.
// Installing and taking a copy are locked, so a worker thread may call the
// function while the GUI thread installs another; the copy is called
// outside the lock. Tag tells apart two slots of the same function type.
#pragma once

#include <mutex>
#include <utility>

template <class Tag, class Function>
class ETInstalledFunction
{
public:
    static void install(Function function)
    {
        std::scoped_lock lock(mutex());
        slot() = std::move(function);
    }

    // A copy of the installed function (empty while none is).
    static Function get()
    {
        std::scoped_lock lock(mutex());
        return slot();
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex lock;
        return lock;
    }
    static Function& slot()
    {
        static Function function;
        return function;
    }
};
