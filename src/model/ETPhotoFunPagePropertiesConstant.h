#pragma once

#include "ETPhotoFunPagePropertiesAbstract.h"
#include "ETProductType.h"
#include "ETTheme.h"

class ETTemplateFrame;

// Fixed page properties: what the product-type configuration uses to describe
// a page of a page type before any page exists. It has no frame.
class ETPhotoFunPagePropertiesConstant : public ETPhotoFunPagePropertiesAbstract
{
public:
    ETPhotoFunPagePropertiesConstant(int type, int alignment, const ETProductType& productType, const ETTheme& theme,
                                     unsigned int allowedAreaTypes);

    ETPhotoFunPageType type() const override;
    ETPhotoFunPageAlignment alignment() const override;
    ETProductType productType() const override;
    unsigned int allowedAreaTypes() const override;
    ETTheme theme() const override;
    // Always null: a page that does not exist has no frame.
    ETTemplateFrame* frame() const override { return myFrame; }

private:
    int myType;
    int myAlignment;
    ETProductType myProductType;
    ETTemplateFrame* myFrame = nullptr;
    ETTheme myTheme;
    unsigned int myAllowedAreaTypes;
};
