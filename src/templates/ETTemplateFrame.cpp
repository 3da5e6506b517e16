#include "ETTemplateFrame.h"

ETTemplateFrame::ETTemplateFrame()
{
    setCategory(0);
    setBackgroundType(1024);
}
