/*
 * Holds the interface's destructor, which has nothing of its own to release.
 */
#include "ETRestoreCopySource.h"

ETRestoreCopySource::~ETRestoreCopySource() = default;
