#include "ETDecorationClipart.h"
