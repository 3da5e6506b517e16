#pragma once

// Shows the wait cursor while it lives, for work on the GUI thread that keeps
// the user waiting: the constructor sets the application's override cursor to
// the wait cursor and the destructor takes it back, however the scope is left
// (a return, an exception). Nested ones stack like the override cursor itself,
// so the cursor shown before the outermost one comes back at its end.
//
// The override cursor belongs to the GUI application and its thread: without
// a GUI application, or off its thread (a job that also runs in a worker), one
// does nothing. A caller may also not want the cursor at all (a load during
// the start, before any window shows it).
class ETWaitCursor
{
public:
    explicit ETWaitCursor(bool wanted = true);
    ~ETWaitCursor();
    ETWaitCursor(const ETWaitCursor&) = delete;
    ETWaitCursor& operator=(const ETWaitCursor&) = delete;

    // Whether the calling thread can show one: a GUI application runs and
    // this is its thread.
    static bool canShow();

    // Whether this one set the cursor (and takes it back at its end).
    bool isShown() const { return m_shown; }

    // How many set the cursor and have not ended yet; readable from any
    // thread (a test watches the GUI thread's wait).
    static int shownCount();

private:
    bool m_shown = false;
};
