#include "ETOnlineAlbum.h"
