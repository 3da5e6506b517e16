// Why the writes of one save failed, gathered on the saving thread while a
// scope of this class lives: the file writers (a copied picture, a written
// project file) note the system's error number of a write that failed, and
// the save asks afterwards whether the disk had no room for what it wrote.
// A write fails that way on a full disk, beyond the user's quota, or beyond
// the size a file may have; the bytes are then usually written in part and
// the toolkit reports no error of its own, so the error number is noted
// where the write failed. Writes outside any scope (another thread's) are
// noted nowhere.
#pragma once

class ETWriteFailures
{
public:
    // Collects the notes of this thread while it lives (scopes nest; the
    // innermost one collects, and hands what it noted to the enclosing one
    // when it ends).
    ETWriteFailures();
    ~ETWriteFailures();
    ETWriteFailures(const ETWriteFailures&) = delete;
    ETWriteFailures& operator=(const ETWriteFailures&) = delete;

    // Whether a write noted in this scope failed for want of room.
    bool lackedRoom() const { return myLackedRoom; }

    // Notes the error number of a failed write in the current scope.
    static void note(int errorNumber);
    // Whether the error number means that the disk had no room.
    static bool meansNoRoom(int errorNumber);

private:
    bool myLackedRoom = false;
    ETWriteFailures* myPrevious = nullptr;
};
