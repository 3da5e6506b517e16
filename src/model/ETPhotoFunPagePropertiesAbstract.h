#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunPageAlignment.h"

class ETPhotoFunAreaList;
class ETProductType;
class ETTemplate;
class ETTemplateFrame;
class ETTheme;

// What a page is, independent of whether the page already exists: its page
// type, its place in the spread, the product type of its document, its frame,
// the kinds of area it may hold and the theme of its document. Every test of
// page types is made here, from those six answers.
class ETPhotoFunPagePropertiesAbstract
{
public:
    virtual ~ETPhotoFunPagePropertiesAbstract();

    virtual ETPhotoFunPageType type() const = 0;
    virtual ETPhotoFunPageAlignment alignment() const = 0;
    virtual ETProductType productType() const = 0;
    virtual ETTemplateFrame* frame() const = 0;
    // Mask of the area kinds (ETPhotoFunAreaType bits) the page may hold.
    virtual unsigned int allowedAreaTypes() const = 0;
    virtual ETTheme theme() const = 0;

    bool isOfType(unsigned int mask) const;
    bool isNormalPage() const;
    bool isSpine() const;
    bool isInnerPage() const;
    bool isFrontOrBackCover() const;
    bool isCalendarCover() const;
    bool isRightCover() const;
    bool isLeftCover() const;
    bool isCover() const;
    bool hasBarcode() const;
    bool isBookletBinding() const;
    int productKind() const;
    // Bits 1 and 2: templates of the own page type; bit 4: any cover template.
    int templateMask() const;
    // 3 any content, 1 only content with a picture area, 0 none.
    int contentMask() const;
    // 0 pages of their own, 1 pages whose output goes to the spread's first page, 2 extra pages.
    int typeClass() const;
    int typeFeatureMask() const;
    bool allowsOperation(int code) const;
    bool allowsOperation1() const { return allowsOperation(1); }
    bool allowsOperation2() const { return allowsOperation(2); }
    bool allowsOperation3() const { return allowsOperation(3); }
    bool allowsOperation4() const { return allowsOperation(4); }
    bool allowsOperation5() const { return allowsOperation(5); }
    bool allowsAreaType(unsigned int mask) const;
    bool acceptsTemplate(const ETTemplate* templ) const;
    bool acceptsLayout(const ETTemplate* templ, bool exactOnly) const;
    bool takesAnyContent() const;
    bool acceptsContent(const ETPhotoFunAreaList& areas) const;
    // Whether a template's page selection ("align") fits this page.
    bool appliesTo(int selection) const;
};
