/*
 * Fixes the event type, so that callers give the step alone.
 */
#include "ETUploadProgressEvent.h"

ETUploadProgressEvent::ETUploadProgressEvent(int step)
    : ETProgressEvent(Type, step)
{
}
