#include "ETGraphicsGrid.h"

ETGraphicsGrid::ETGraphicsGrid(ETPhotoFunPage* page) : myPage(page)
{
}
