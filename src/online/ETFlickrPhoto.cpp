#include "ETFlickrPhoto.h"
