// The media center login of this run: the user name and the password as
// typed, in memory only. One per process or none (not logged in).
#pragma once

#include "ETOnlineCredentials.h"

class ETMediacenterCredentials : public ETOnlineCredentials
{
};
