// How the editor starts the automatic layout's assistant for the open book or
// calendar. The assistant sits above the editor, so the program installs the
// starter at its start (tests through their own set-up); until one is
// installed the editor's assistant action does nothing.
#pragma once

#include <functional>

class ETPhotoFunController;

class ETAssistantStarter
{
public:
    using Starter = std::function<void(ETPhotoFunController*)>;

    // Replaces the starter; an empty one removes it.
    static void install(Starter starter);
    // Runs the installed starter for the editor; false without one.
    static bool start(ETPhotoFunController* controller);
};
