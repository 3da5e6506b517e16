#pragma once

#include "ETTemplate.h"

// The template class of frames: a page's frame is its background template of
// type 1024 when it is of this class.
class ETTemplateFrame : public ETTemplate
{
public:
    ETTemplateFrame();
};
