/*
 * Gives the abstract owner interface its defaulted virtual destructor.
 */
#include "ETImageClusterOwner.h"

ETImageClusterOwner::~ETImageClusterOwner() = default;
