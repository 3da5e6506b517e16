/*
 * Holds the snapshot interface's destructor, which has nothing of its own to release.
 */
#include "ETRestoreSnapshot.h"

ETRestoreSnapshot::~ETRestoreSnapshot() = default;
