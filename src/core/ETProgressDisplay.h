#pragma once

class QString;

// What a job runner needs of a progress display: the program's progress
// dialog controller implements it, tests use a scripted one. All calls come
// from the GUI thread.
class ETProgressDisplay
{
public:
    virtual ~ETProgressDisplay();

    virtual void setProgress(int value) = 0;
    virtual void increaseProgress(int steps) = 0;
    // Whether the user pressed cancel (may process pending events).
    virtual bool wasCanceled() = 0;
    // The text above the bar and the value of a full bar, for a long
    // operation that runs several steps under one display; a display without
    // them ignores them.
    virtual void setLabelText(const QString& text);
    virtual void setMaximum(int maximum);
};
