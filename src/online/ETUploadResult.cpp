#include "ETUploadResult.h"
