/*
 * Defines the virtual destructor through which deleting by base pointer destroys the derived data.
 */
#include "ETBackgroundJobDeleteData.h"

ETBackgroundJobDeleteData::~ETBackgroundJobDeleteData() = default;
