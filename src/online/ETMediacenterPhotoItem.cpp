#include "ETMediacenterPhotoItem.h"
