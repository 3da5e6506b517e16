#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The desktop's handler of addresses (xdg-open) run for one address, the
// way the toolkit's desktop services run it on a desktop, but watched: the
// toolkit only starts it and counts that as success, while xdg-open that
// finds no browser ends with a status of its own ("xdg-open: no method
// available"), sometimes seconds later. Here that end is seen, so that the
// user learns that no browser opened and where the page is.
class ETBrowserProcess
{
public:
    // A handler that ends with a failure within this time did not open the
    // address; one that runs longer runs the browser itself, and how it
    // ends is the browser's affair.
    static constexpr int FailureWindowMs = 30000;

    // Runs the program with the address (a local page as its path) on the
    // GUI thread; failed() is called there when it cannot be started or
    // ends with a status other than 0 (or a crash) within the window. Its
    // last line on the error output is logged then.
    static void start(const QString& program, const QUrl& url, std::function<void()> failed,
                      int failureWindowMs = FailureWindowMs);

    // The desktop's handler: xdg-open from the PATH when the program runs on
    // a desktop's window system (xcb, wayland); empty elsewhere (offscreen,
    // where the toolkit opens nothing) or when there is none.
    static QString desktopHandler();
};
