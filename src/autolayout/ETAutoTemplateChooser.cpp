/*
 * Sorts layouts into a map by picture-area count, thins each group at construction and then
 * answers from these groups. A group may end up empty with its key still in the map, so look-ups
 * must test the group and not just the key. choose reorders its group, so its answers depend on
 * earlier calls, and templatesFor and templateFor see the new order. The layout records are
 * borrowed and must outlive the chooser.
 */
#include "ETAutoTemplateChooser.h"

#include "ETImage.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double PanoramaAspect = 16.0 / 9.0;

} // namespace

ETAutoTemplateChooser::ETAutoTemplateChooser(const ETProductType& productType, int layoutFlags, int strict)
    : strict(strict)
{
    QList<ETTemplateLayoutInfo*> layouts;
    for (ETTemplate* templ : ETTemplateRegistry::instance()->layoutTemplates(productType))
        layouts << templ->layoutInfo();
    fill(layouts, layoutFlags);
}

ETAutoTemplateChooser::ETAutoTemplateChooser(const QList<ETTemplateLayoutInfo*>& layouts, int layoutFlags, int strict)
    : strict(strict)
{
    fill(layouts, layoutFlags);
}

ETAutoTemplateChooser::~ETAutoTemplateChooser() = default;

void ETAutoTemplateChooser::fill(const QList<ETTemplateLayoutInfo*>& layouts, int layoutFlags)
{
    // Records without a template are dropped here, as the other methods use the records and their
    // templates unchecked.
    for (ETTemplateLayoutInfo* info : layouts)
        if (info && info->templ)
            groups[info->imageAreas] << info;
    for (auto it = groups.begin(); it != groups.end(); ++it)
        filter(it.value(), layoutFlags);
}

void ETAutoTemplateChooser::filter(QList<ETTemplateLayoutInfo*>& group, int layoutFlags) const
{
    // A single layout stays whatever the flags say, even for a strict chooser. All four low flags
    // together, or no flag at all, also mean no thinning.
    if (group.size() < 2 || (layoutFlags & 15) == 15 || layoutFlags == 0)
        return;
    const bool high = layoutFlags & 1;
    const bool low = layoutFlags & 2;
    const bool tiltAllowed = layoutFlags & 4;
    const bool panoramaAllowed = layoutFlags & 8;
    ETTemplateLayoutInfo* best = nullptr;
    double bestDistance = 1000.0;
    bool bestTilted = false;
    bool bestPassed = false;
    QList<ETTemplateLayoutInfo*> kept;
    for (ETTemplateLayoutInfo* info : std::as_const(group)) {
        // Unless flag 16 is set, layouts with text areas pass untested and are no candidates for
        // the fallback below.
        if (!(layoutFlags & 16) && info->textAreas > 0) {
            kept << info;
            continue;
        }
        const double distance = std::abs(info->coverage - 0.75);
        // With both or neither of high and low, this test passes everything. With high alone 0.7
        // passes and 0.6 fails; with low alone it is the other way round.
        const bool coveragePassed = high == low || (info->coverage > 0.65) == high;
        const bool tilted = info->tilted != 0;
        const bool panorama = info->maxAspect > PanoramaAspect;
        // A strict chooser reads the flag as a demand, so with flag 4 only tilted layouts pass;
        // otherwise it is a permission, and untilted ones pass too.
        const bool tiltPassed = strict ? tilted == tiltAllowed : tiltAllowed || !tilted;
        const bool panoramaPassed = strict ? panorama == panoramaAllowed : panoramaAllowed || !panorama;
        const bool keepBest = best && !tilted && bestTilted && !coveragePassed && bestPassed && bestDistance <= distance;
        if (!keepBest) {
            best = info;
            bestDistance = distance;
            bestTilted = tilted;
            bestPassed = coveragePassed;
        }
        if (coveragePassed && tiltPassed && panoramaPassed && info->coverage >= 0.4)
            kept << info;
    }
    // Only an empty result brings in the fallback. A strict chooser may leave the group empty,
    // which maxCount and choose allow for.
    if (kept.isEmpty() && best && !strict)
        kept << best;
    group = kept;
}

int ETAutoTemplateChooser::maxCount() const
{
    for (auto it = groups.cend(); it != groups.cbegin();) {
        --it;
        if (!it.value().isEmpty())
            return it.key();
    }
    return 0;
}

QPair<int, int> ETAutoTemplateChooser::countFormats(const ETImageList& images)
{
    int portrait = 0;
    int landscape = 0;
    for (ETImage* image : images) {
        if (!image)
            continue;
        const QSize size = image->size();
        if (size.width() < size.height())
            ++portrait;
        else
            ++landscape;
    }
    return {portrait, landscape};
}

ETTemplate* ETAutoTemplateChooser::choose(const ETImageList& images, int minTextAreas)
{
    const QPair<int, int> formats = countFormats(images);
    return choose(formats.first, formats.second, minTextAreas);
}

ETTemplate* ETAutoTemplateChooser::choose(int portrait, int landscape, int minTextAreas)
{
    int count = portrait + landscape;
    // Without layouts for this count the rarer format keeps its number up to 12 and the other
    // fills the rest: 10 portrait and 5 landscape photos ask for 7 and 5.
    if (groups.value(count).isEmpty()) {
        count = 12;
        if (portrait > landscape) {
            landscape = std::min(landscape, 12);
            portrait = 12 - landscape;
        } else {
            portrait = std::min(portrait, 12);
            landscape = 12 - portrait;
        }
    }
    auto found = groups.find(count);
    if (found == groups.end() || found.value().isEmpty())
        return nullptr;
    QList<ETTemplateLayoutInfo*>& group = found.value();
    ETTemplateLayoutInfo* best = group.first();
    for (ETTemplateLayoutInfo* info : std::as_const(group)) {
        if (info->textAreas < minTextAreas)
            continue;
        // An exact match ends the search. As a chosen layout goes to the end of the group, two
        // exact ones A and B are taken as A, B, A.
        if (info->portraitAreas == portrait && info->textAreas == minTextAreas) {
            best = info;
            break;
        }
        // Between layouts with equally many text areas the nearer portrait count wins, and at
        // equal distance the one with more portrait areas: for 3 portrait photos, 4 areas beat 2.
        const int distance = std::abs(info->portraitAreas - portrait);
        const int bestDistance = std::abs(best->portraitAreas - portrait);
        if (info->textAreas < best->textAreas)
            best = info;
        else if (info->textAreas == best->textAreas && distance < bestDistance)
            best = info;
        else if (distance == bestDistance && info->portraitAreas > best->portraitAreas)
            best = info;
    }
    group.removeOne(best);
    group.append(best);
    return best->templ;
}

ETTemplateList ETAutoTemplateChooser::templatesFor(int portrait, int landscape, int minTextAreas) const
{
    QList<QPair<int, ETTemplate*>> ranked;
    // Each portrait area too many or too few costs 1, and so does each text area beyond the
    // minimum: for 2 portrait photos and no text, a layout with 1 portrait and 2 text areas scores
    // 3.
    for (const ETTemplateLayoutInfo* info : groups.value(portrait + landscape))
        if (info->textAreas >= minTextAreas)
            ranked << qMakePair(std::abs(info->portraitAreas - portrait) + (info->textAreas - minTextAreas), info->templ);
    // Stable, so that equal scores keep the group's order, which choose may have turned.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const QPair<int, ETTemplate*>& a, const QPair<int, ETTemplate*>& b) { return a.first < b.first; });
    ETTemplateList result;
    for (const auto& entry : std::as_const(ranked))
        result << entry.second;
    return result;
}

ETTemplateList ETAutoTemplateChooser::templatesFor(const ETImageList& images, int minTextAreas) const
{
    const QPair<int, int> formats = countFormats(images);
    return templatesFor(formats.first, formats.second, minTextAreas);
}

ETTemplate* ETAutoTemplateChooser::templateFor(int imageAreas, int textAreas, bool byPriority) const
{
    const ETTemplateLayoutInfo* chosen = nullptr;
    for (const ETTemplateLayoutInfo* info : groups.value(imageAreas)) {
        if (info->textAreas != textAreas)
            continue;
        if (!byPriority)
            return info->templ;
        if (!chosen || info->priority > chosen->priority)
            chosen = info;
    }
    return chosen ? chosen->templ : nullptr;
}

ETImage* ETAutoTemplateChooser::pickImage(const ETImageList& images, int format)
{
    if (images.isEmpty())
        return nullptr;
    const bool portrait = format == 1;
    for (ETImage* image : images)
        if (image && (image->aspectRatio() < 1.0) == portrait)
            return image;
    return images.last();
}

ETImageList ETAutoTemplateChooser::arrange(const ETImageList& images, ETTemplate* templ) const
{
    if (!templ || images.isEmpty())
        return images;
    ETImageList remaining = images;
    ETImageList result;
    for (const int format : templ->areas().imageAreaOrientations()) {
        // For areas portrait, portrait, landscape and photos L1, L2, P1 the result is P1, L2, L1:
        // the second area finds no portrait photo and takes the last one left. Once the photos run
        // out pickImage gives null, and further areas get none.
        ETImage* image = pickImage(remaining, format);
        if (!image)
            break;
        result << image;
        remaining.removeOne(image);
    }
    // Photos beyond the layout's areas keep their order behind the others.
    return result + remaining;
}
