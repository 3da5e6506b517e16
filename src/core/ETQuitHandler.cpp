/*
 * Keeps raw handler pointers in one process-wide list, which the base destructor also clears of
 * its own object.
 */
#include "ETQuitHandler.h"

namespace {
QList<ETQuitHandler*>& handlerList()
{
    static QList<ETQuitHandler*> list;
    return list;
}
} // namespace

ETQuitHandler::~ETQuitHandler()
{
    unregisterHandler(this);
}

void ETQuitHandler::registerHandler(ETQuitHandler* handler)
{
    handlerList().append(handler);
}

void ETQuitHandler::unregisterHandler(ETQuitHandler* handler)
{
    handlerList().removeAll(handler);
}

QList<ETQuitHandler*> ETQuitHandler::handlers()
{
    // The caller gets a copy, so a handler may unregister while it is walked.
    return handlerList();
}
