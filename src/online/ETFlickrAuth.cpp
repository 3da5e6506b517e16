#include "ETFlickrAuth.h"
