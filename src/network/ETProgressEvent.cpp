/*
 * Hands the type to ETEvent and keeps the step unchanged.
 */
#include "ETProgressEvent.h"

ETProgressEvent::ETProgressEvent(int type, int step)
    : ETEvent(type)
    , m_step(step)
{
}
