/*
 * Answers what kind of page this is and what it may hold, by testing the type, alignment, product
 * type and area mask that a subclass supplies. Page types are bit values, so some tests use a mask
 * and others compare for equality. Rules build on each other: acceptsLayout falls back to
 * acceptsTemplate, which reads templateMask, and isCover joins the two side checks with tests of
 * the type. Nothing is stored here, so a changed type or alignment shows in the next call.
 */
#include "ETPhotoFunPagePropertiesAbstract.h"

#include "ETPhotoFunAreaList.h"
#include "ETProductType.h"
#include "ETTemplate.h"

namespace {

// Leaves out the bits 16, 32, 128, 8192 and 16384, so inner pages fail the left and right cover
// tests whatever their alignment.
constexpr unsigned int CoverMask = 0x1F4F;

bool oneOf(int value, std::initializer_list<int> values)
{
    for (int v : values) {
        if (v == value)
            return true;
    }
    return false;
}

} // namespace

ETPhotoFunPagePropertiesAbstract::~ETPhotoFunPagePropertiesAbstract() = default;

bool ETPhotoFunPagePropertiesAbstract::isOfType(unsigned int mask) const
{
    return (static_cast<unsigned int>(type()) & mask) != 0;
}

bool ETPhotoFunPagePropertiesAbstract::isNormalPage() const
{
    // Equality, not a bit test: the combined value 16255 contains bit 16 but is no normal page.
    return type() == 16;
}

bool ETPhotoFunPagePropertiesAbstract::isSpine() const
{
    return type() == 1;
}

bool ETPhotoFunPagePropertiesAbstract::isInnerPage() const
{
    return oneOf(type(), {16, 32, 8192, 16384});
}

bool ETPhotoFunPagePropertiesAbstract::isFrontOrBackCover() const
{
    return (type() & 6) != 0;
}

bool ETPhotoFunPagePropertiesAbstract::isCalendarCover() const
{
    return (type() & 0x300) != 0;
}

// The type first: a page's alignment costs its place in the list and
// product look-ups, and most pages are no cover.
bool ETPhotoFunPagePropertiesAbstract::isRightCover() const
{
    return (static_cast<unsigned int>(type()) & CoverMask) != 0 && (alignment() & 0x22) != 0;
}

bool ETPhotoFunPagePropertiesAbstract::isLeftCover() const
{
    return (static_cast<unsigned int>(type()) & CoverMask) != 0 && (alignment() & 0x11) != 0;
}

bool ETPhotoFunPagePropertiesAbstract::isCover() const
{
    // Spine and calendar covers count by type alone; the other types in CoverMask also need a left
    // or right alignment bit.
    return isRightCover() || isLeftCover() || type() == 1 || (type() & 0x300) != 0;
}

bool ETPhotoFunPagePropertiesAbstract::hasBarcode() const
{
    return isLeftCover() && productType().hasBarcodeOnCover();
}

bool ETPhotoFunPagePropertiesAbstract::isBookletBinding() const
{
    return productType().binding() == 256;
}

int ETPhotoFunPagePropertiesAbstract::productKind() const
{
    return productType().productKind();
}

int ETPhotoFunPagePropertiesAbstract::templateMask() const
{
    const int t = type();
    if (oneOf(t, {16, 256}))
        return 3;
    if (oneOf(t, {8, 32, 512, 8192, 16384}))
        return 0;
    return 7;
}

int ETPhotoFunPagePropertiesAbstract::contentMask() const
{
    const int t = type();
    if (oneOf(t, {2, 16384}))
        return 1;
    if (oneOf(t, {4, 8, 32, 512, 1024, 2048, 4096, 8192}))
        return 0;
    return 3;
}

int ETPhotoFunPagePropertiesAbstract::typeClass() const
{
    const int t = type();
    if (oneOf(t, {16, 256, 16384}))
        return 0;
    if (oneOf(t, {32, 512, 2048, 4096, 8192}))
        return 2;
    return 1;
}

int ETPhotoFunPagePropertiesAbstract::typeFeatureMask() const
{
    const int t = type();
    if (oneOf(t, {1, 16, 64, 256, 16384}))
        return 0x1F00;
    if (oneOf(t, {32, 512, 1024, 2048, 8192}))
        return 0;
    return 0x1E00;
}

bool ETPhotoFunPagePropertiesAbstract::allowsOperation(int code) const
{
    const int t = type();
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4: return !oneOf(t, {2, 4, 8, 1024, 2048, 16384});
    // Stricter than codes 1 to 4: the types 1, 32, 4096 and 8192 allow those but not this one.
    case 5: return !oneOf(t, {1, 2, 4, 8, 32, 1024, 2048, 4096, 8192, 16384});
    case 6: return true;
    default: return false;
    }
}

bool ETPhotoFunPagePropertiesAbstract::allowsAreaType(unsigned int mask) const
{
    // These types refuse every area kind, even when allowedAreaTypes() has bits set.
    if (oneOf(type(), {1, 2, 4, 8, 32, 1024, 2048, 4096, 8192, 16384}))
        return false;
    return (allowedAreaTypes() & mask) != 0;
}

bool ETPhotoFunPagePropertiesAbstract::acceptsTemplate(const ETTemplate* templ) const
{
    if (!templ || (templateMask() & 3) == 0)
        return false;
    const int mask = templ->pageTypeMask();
    // One shared bit is enough. A template with mask 0 shares none and fits only the type 16255.
    return (mask & type()) != 0 || (type() == 16255 && mask == 0);
}

bool ETPhotoFunPagePropertiesAbstract::acceptsLayout(const ETTemplate* templ, bool exactOnly) const
{
    // Bit 4 widens the choice: a page of type 2 takes a template with mask 4 here, while
    // acceptsTemplate refuses it because 4 & 2 is 0. With exactOnly or a null template the strict
    // test decides.
    if (templ && (templateMask() & 4) != 0 && !exactOnly)
        return (static_cast<unsigned int>(templ->pageTypeMask()) & CoverMask) != 0;
    return acceptsTemplate(templ);
}

bool ETPhotoFunPagePropertiesAbstract::takesAnyContent() const
{
    return contentMask() == 3;
}

bool ETPhotoFunPagePropertiesAbstract::acceptsContent(const ETPhotoFunAreaList& areas) const
{
    // Same type lists as in contentMask; change both together, or takesAnyContent and this test
    // disagree.
    const int t = type();
    if (t == 2 || t == 16384)
        return !areas.filterByType(IMAGEAREA).isEmpty();
    return !oneOf(t, {4, 8, 32, 512, 1024, 2048, 4096, 8192});
}

bool ETPhotoFunPagePropertiesAbstract::appliesTo(int selection) const
{
    switch (selection) {
    case 0: return false;
    case 1: return alignment() == ALIGNLEFT;
    case 2: return alignment() == ALIGNRIGHT;
    case 3: return type() == 16;
    case 4: return isCover();
    // A selection outside 0 to 4 restricts nothing.
    default: return true;
    }
}
