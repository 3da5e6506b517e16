#pragma once

#include <QString>

#include <functional>

// The status line of the start-up splash screen, as code below the
// composition root reaches it: the composition root installs the display,
// until then (and in tests that install none) a status goes nowhere.
// Registries call it while they hold their creation lock, so a display must
// paint at once and must not process events.
class ETSplashStatus
{
public:
    using Display = std::function<void(const QString& text)>;

    static void show(const QString& text);
    // An empty display removes the installed one.
    static void install(Display display);
};
