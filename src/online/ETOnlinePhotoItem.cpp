#include "ETOnlinePhotoItem.h"
