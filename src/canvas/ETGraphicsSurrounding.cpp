#include "ETGraphicsSurrounding.h"

ETGraphicsSurrounding::ETGraphicsSurrounding(ETPhotoFunPage* page) : myPage(page)
{
}
