/*
 * Answers questions about the area definitions of one layout and turns them into real areas on a
 * page. The measuring methods are independent passes over the list that change nothing, and the
 * statistics record gathers most of their results. Making areas is the other half: definitions
 * that don't fit the page's side are passed over, the rest are scaled and switched on their type.
 * In the measuring passes type 2 stands for pictures and type 4 for texts.
 */
#include "ETTemplateAreaList.h"

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunHole.h"
#include "ETPhotoFunHoleBackside.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETTemplate.h"
#include "ETTemplateAreaStatistics.h"

#include <algorithm>

int ETTemplateAreaList::countOfType(int type) const
{
    return static_cast<int>(std::count_if(cbegin(), cend(), [type](const ETTemplateAreaDefinition& definition) {
        return definition.type() == type;
    }));
}

int ETTemplateAreaList::portraitImageAreaCount() const
{
    return static_cast<int>(std::count_if(cbegin(), cend(), [](const ETTemplateAreaDefinition& definition) {
        return definition.type() == 2 && definition.orientation() == 1;
    }));
}

// The portrait count covers a subset of the pictures, so the difference is never negative: 5
// pictures with 2 portraits give 3.
int ETTemplateAreaList::otherImageAreaCount() const
{
    return imageAreaCount() - portraitImageAreaCount();
}

// Areas that overlap are counted in full each time, so the result can exceed 1.0. Two 100 x 50
// areas on a 200 x 100 size give 10000 / 20000 = 0.5. The size needs a width and height other than
// 0, because their product is the divisor. The factors become double before multiplying so that
// large rectangles don't overflow int.
double ETTemplateAreaList::coverage(const QSize& size, bool imageAreasOnly) const
{
    double sum = 0.0;
    for (const ETTemplateAreaDefinition& definition : *this) {
        if (!imageAreasOnly || definition.type() == 2)
            sum += double(definition.rect().width()) * double(definition.rect().height());
    }
    return sum / (double(size.width()) * double(size.height()));
}

double ETTemplateAreaList::maxElongation() const
{
    double result = 1.0;
    for (const ETTemplateAreaDefinition& definition : *this) {
        if (definition.type() != 2)
            continue;
        double r = definition.aspectRatio();
        // Inverting ratios below 1 makes upright and wide pictures comparable: 50 x 100 gives 0.5
        // and then 2.0, which beats the 1.5 of a 150 x 100 picture.
        if (r < 1.0)
            r = 1.0 / r;
        result = std::max(result, r);
    }
    return result;
}

// Covers definitions of every type, and any rotation other than 0 counts, even 90.
// hasTiltedImageAreas is narrower: pictures only, and no multiples of 90.
bool ETTemplateAreaList::hasOverlapsOrRotation() const
{
    QRegion collected;
    for (const ETTemplateAreaDefinition& definition : *this) {
        if (definition.rotation() != 0)
            return true;
        const QRegion region = definition.region();
        // The test has to come before the region is added, otherwise a definition would meet
        // itself in the collected region.
        if (region.intersects(collected))
            return true;
        collected += region;
    }
    return false;
}

QList<int> ETTemplateAreaList::imageAreaOrientations() const
{
    QList<int> orientations;
    for (const ETTemplateAreaDefinition& definition : *this) {
        if (definition.type() == 2)
            orientations.append(definition.orientation());
    }
    return orientations;
}

bool ETTemplateAreaList::hasTiltedImageAreas() const
{
    return std::any_of(cbegin(), cend(), [](const ETTemplateAreaDefinition& definition) {
        // The remainder works for negative angles too: -90 and 180 leave 0, while -45 leaves -45
        // and counts as tilted.
        return definition.type() == 2 && definition.rotation() % 90 != 0;
    });
}

int ETTemplateAreaList::blankTextAreaCount() const
{
    // What counts as blank is decided by the definition's operator==, so a change to that
    // comparison also changes this count.
    return countEqual(ETTemplateAreaDefinition(4, QRect(), 0, true, 7, QString(), 0));
}

int ETTemplateAreaList::countEqual(const ETTemplateAreaDefinition& definition) const
{
    return static_cast<int>(std::count(cbegin(), cend(), definition));
}

ETTemplateAreaStatistics* ETTemplateAreaList::statistics(ETTemplate* templ) const
{
    auto* result = new ETTemplateAreaStatistics;
    result->templ = templ;
    // Without a template there is no size to divide by, so the coverage is 0.0. The other values
    // depend on the list alone and are filled in either way.
    result->imageCoverage = templ ? coverage(templ->size(), true) : 0.0;
    result->maxElongation = maxElongation();
    result->overlapsOrRotation = hasOverlapsOrRotation();
    result->portraitImageAreas = portraitImageAreaCount();
    result->otherImageAreas = otherImageAreaCount();
    result->blankTextAreas = blankTextAreaCount();
    result->tiltedImageAreas = hasTiltedImageAreas();
    result->imageAreaOrientations = imageAreaOrientations();
    return result;
}

bool ETTemplateAreaList::sameGeometry(const ETTemplateAreaList& other) const
{
    // Equal lengths also keep other.at(i) in range below. Two empty lists have the same geometry.
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        // Rotations are compared as plain numbers, so 0 and 360 differ.
        if (at(i).rect().normalized() != other.at(i).rect().normalized() || at(i).rotation() != other.at(i).rotation())
            return false;
    }
    return true;
}

QRect ETTemplateAreaList::scaledRect(const ETTemplateAreaDefinition& definition, double sx, double sy)
{
    return definition.scaledRect(sx, sy);
}

ETPhotoFunAreaList ETTemplateAreaList::createAreas(ETPhotoFunPage* page, double sx, double sy) const
{
    ETPhotoFunAreaList result;
    if (!page)
        return result;
    const int alignment = page->alignment();
    // Definitions for the other side and those of an unknown type add nothing, so the result can
    // be shorter than this list and its indexes need not match.
    for (const ETTemplateAreaDefinition& definition : *this) {
        if (!definition.appliesTo(alignment))
            continue;
        const ETPhotoFunPosition position(page, scaledRect(definition, sx, sy), definition.rotation(), 1);
        const int changeable = definition.resizable() ? 1 : 0;
        ETPhotoFunArea* area = nullptr;
        switch (definition.type()) {
        case CALENDARIUMAREA: area = new ETPhotoFunCalendarium(position, definition.calendarParameters()); break;
        case IMAGEAREA:
            area = new ETPhotoFunImage(position, changeable);
            // A layout's frame has no border of its own: its pictures get the
            // editor's default border.
            area->setDefaultBorder(true);
            break;
        case TEXTAREA: {
            auto* text = new ETPhotoFunText(position, changeable, definition.defaultText(), 0);
            // The layout's text is a sample until the user writes his own.
            text->setPlaceholderText(text->toPlainText());
            area = text;
            break;
        }
        case DUMMYAREA: area = new ETPhotoFunDummy(position, changeable); break;
        case HOLEAREA: area = new ETPhotoFunHole(position); break;
        case HOLEBACKSIDEAREA: area = new ETPhotoFunHoleBackside(position); break;
        default: break;
        }
        if (!area)
            continue;
        // Set after the switch so that the effect reaches every type of area, not just pictures.
        area->setFlags(definition.imageFX());
        result.append(area);
    }
    return result;
}
