/*
 * Carries nothing beyond the fixed type given to ETEvent.
 */
#include "ETUploadOrderDataEvent.h"

ETUploadOrderDataEvent::ETUploadOrderDataEvent()
    : ETEvent(Type)
{
}
