#include "ETMediacenterCredentials.h"
