/*
 * Turns the tagged pictures into page records, month by month. prepare() has to run first, or the
 * months stay without pictures; contentPages() then regroups the pictures with
 * distributeToMonths() and asks monthPages() for the records of each month. The records point to
 * colour parameters that this object owns, so it must outlive their use.
 */
#include "ETAutoCalendarCompiler.h"

#include "ETCalendariumColorSchema.h"
#include "ETCalendariumParameters.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETPhotoFunPageModification.h"
#include "ETTemplate.h"
#include "ETTemplateLayoutInfo.h"

ETAutoCalendarCompiler::ETAutoCalendarCompiler(const ETAutoBookSettings& settings, int pageCount,
                                               const ETProductType& productType, const ETImageList& images,
                                               ETProgressDisplay* progress)
    : ETAutoBookCompilerAbstract(settings, pageCount, productType, images, progress)
    , backgroundPool(settings.backgroundFlags)
{
}

ETAutoCalendarCompiler::~ETAutoCalendarCompiler() = default;

void ETAutoCalendarCompiler::distributeToMonths()
{
    ETImageList tagged = taggedImages();
    const qint64 n = tagged.size();
    auto* months = new ETClusterList(clusters ? clusters->mode : 0);
    qint64 moved = 0;
    for (int m = 1; m <= 12; ++m) {
        // Passing the list joins the month to it; the access to the last cluster after the loop
        // relies on that.
        auto* month = new ETCluster(months);
        // Integer shares: month m ends at n·m/12 pictures.
        while (moved < n * m / 12 && !tagged.isEmpty()) {
            // With 20 pictures the months end at 1, 3, 5, 6 and so on up to 20, so January gets
            // one and February two. With 5 pictures only March, May, August, October and December
            // get one.
            auto* item = new ETClusterItem(tagged.takeFirst(), month);
            // The tag belongs to the item, not to the picture, so the new item needs its own for
            // taggedImages() to find the picture again.
            item->setTagged(true);
            ++moved;
        }
    }
    ETCluster* december = months->clusters.last();
    while (!tagged.isEmpty()) {
        auto* item = new ETClusterItem(tagged.takeFirst(), december);
        item->setTagged(true);
    }
    // Only now may the old list go: its tagged pictures and its mode have been read above.
    reset();
    clusters = months;
}

QList<ETPhotoFunPageModification*> ETAutoCalendarCompiler::monthPages(ETCluster* month)
{
    QList<ETPhotoFunPageModification*> records;
    ETImageList pictures = month->images();
    // Background and colour are chosen from all the month's pictures, before the loop below takes
    // pictures out of the list.
    ETTemplate* background = backgroundPool.backgroundFor(pictures);
    const QColor colour = backgroundPool.averageColor(pictures);
    const ETCalendariumColorSchema* schema = colorSchemas.nearest(colour);
    ETCalendariumParameters* parameters = nullptr;
    if (schema) {
        // Held by pointer, so the address stored in the records stays valid while the vector
        // grows. All pages of the month share this one object.
        m_parameters.push_back(std::make_unique<ETCalendariumParameters>());
        parameters = m_parameters.back().get();
        parameters->colorSchema() = *schema;
    }
    for (ETTemplate* layout : std::as_const(settings.calendarTemplates)) {
        ETPhotoFunPageModification* record = blankPage();
        // A missing background leaves the page's own.
        if (background)
            record->templates.append(background);
        record->templates.append(layout);
        record->calendarParameters = parameters;
        const ETTemplateLayoutInfo* info = layout ? layout->layoutInfo() : nullptr;
        const int areas = info ? info->imageAreas : 0;
        // The pictures run on from layout to layout: with layouts of 1 and 3 areas and 5 pictures,
        // the first page takes one, the second the next three, and the fifth is not placed. Once
        // the pictures run out, the remaining pages get none.
        for (int i = 0; i < areas && !pictures.isEmpty(); ++i)
            record->images.append(pictures.takeFirst());
        records.append(record);
    }
    return records;
}

QList<ETPhotoFunPageModification*> ETAutoCalendarCompiler::contentPages()
{
    distributeToMonths();
    QList<ETPhotoFunPageModification*> records;
    // A month without pictures still gets its pages, one for each calendar layout.
    for (ETCluster* month : std::as_const(clusters->clusters))
        records << monthPages(month);
    return records;
}

QList<ETPhotoFunPageModification*> ETAutoCalendarCompiler::coverPages()
{
    return {};
}

QList<ETPhotoFunPageModification*> ETAutoCalendarCompiler::templatePages()
{
    return {};
}
