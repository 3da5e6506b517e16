#include "ETMediacenterAlbum.h"
