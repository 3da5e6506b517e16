// Picks page layouts for a set of photos. The layouts of a product type are
// grouped by their number of picture areas and each group is thinned by the
// assistant's layout flags (coverage, tilted areas, panorama areas, also
// layouts with text); then the chooser answers which layout suits a number
// of portrait and landscape photos best, which suit at all in order of
// preference, and in which order the photos go into a layout's areas.
// Choosing moves the layout to the end of its group, so that repeated pages
// of the same kind take turns among equally good layouts.
#pragma once

#include "ETImageList.h"
#include "ETTemplateLayoutInfo.h"
#include "ETTemplateList.h"

#include <QList>
#include <QMap>
#include <QPair>

class ETImage;
class ETProductType;
class ETTemplate;

class ETAutoTemplateChooser
{
public:
    // The registry's layout templates of the product type, with the records
    // the templates keep.
    ETAutoTemplateChooser(const ETProductType& productType, int layoutFlags, int strict);
    // The given layouts (not owned), for choices over a list of one's own.
    ETAutoTemplateChooser(const QList<ETTemplateLayoutInfo*>& layouts, int layoutFlags, int strict);
    ~ETAutoTemplateChooser();
    ETAutoTemplateChooser(const ETAutoTemplateChooser&) = delete;
    ETAutoTemplateChooser& operator=(const ETAutoTemplateChooser&) = delete;

    // Layouts by their number of picture areas.
    QMap<int, QList<ETTemplateLayoutInfo*>> groups;
    int strict = 0;

    // The largest picture-area count with layouts left; 0 when none.
    int maxCount() const;
    // The best layout for p portrait and l landscape photos with at least x
    // text areas; null when there is none. More than any layout holds: the
    // layouts for 12 take 12 of the photos.
    ETTemplate* choose(int portrait, int landscape, int minTextAreas);
    ETTemplate* choose(const ETImageList& images, int minTextAreas);
    // Every layout for exactly these photos with at least x text areas, the
    // best first.
    ETTemplateList templatesFor(int portrait, int landscape, int minTextAreas) const;
    ETTemplateList templatesFor(const ETImageList& images, int minTextAreas) const;
    // The first layout of n picture areas with exactly x text areas; by
    // priority: the one of highest priority among them.
    ETTemplate* templateFor(int imageAreas, int textAreas, bool byPriority) const;
    // The photos in the order of the template's picture areas: each area
    // takes the first remaining photo of its format.
    ETImageList arrange(const ETImageList& images, ETTemplate* templ) const;

    // (portrait, landscape): portrait is narrower than high, every other
    // photo counts as landscape.
    static QPair<int, int> countFormats(const ETImageList& images);
    // The first photo of the format (1 portrait, else landscape; a square
    // photo is landscape); without one the last photo; null for none.
    static ETImage* pickImage(const ETImageList& images, int format);
    // Thins a group by the layout flags; a group never loses its last layout
    // unless the chooser is strict.
    void filter(QList<ETTemplateLayoutInfo*>& group, int layoutFlags) const;

private:
    void fill(const QList<ETTemplateLayoutInfo*>& layouts, int layoutFlags);
};
