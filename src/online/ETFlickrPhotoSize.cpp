#include "ETFlickrPhotoSize.h"
