#include "ETGeonamesRequestItem.h"
