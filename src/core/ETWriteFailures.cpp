/*
 * Keeps a per-thread chain of live scopes: the newest is the current one and its destructor puts
 * the predecessor back, so scopes must end in reverse order on the thread that made them.
 */
#include "ETWriteFailures.h"

#include <cerrno>

namespace {

thread_local ETWriteFailures* t_writeFailures = nullptr;

} // namespace

ETWriteFailures::ETWriteFailures() : myPrevious(t_writeFailures)
{
    t_writeFailures = this;
}

ETWriteFailures::~ETWriteFailures()
{
    t_writeFailures = myPrevious;
    if (myPrevious && myLackedRoom)
        myPrevious->myLackedRoom = true;
}

void ETWriteFailures::note(int errorNumber)
{
    if (t_writeFailures && meansNoRoom(errorNumber))
        t_writeFailures->myLackedRoom = true;
}

bool ETWriteFailures::meansNoRoom(int errorNumber)
{
    return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}
