#include "ETFlickrPhotoSet.h"
