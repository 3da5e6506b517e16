// The calendar's compiler: spreads the selected pictures evenly over the
// twelve months (what does not divide evenly falls on the later months, the
// rest on December) and gives every month's page or pages the calendar
// layouts of the dialog, a background matching the month's pictures and the
// colour schema nearest to their average colour. A calendar has no cover
// records and no content-template pages, and no page budget: the months
// alone make the pages.
#pragma once

#include "ETAutoBackgroundPool.h"
#include "ETAutoBookCompilerAbstract.h"
#include "ETAutoColorSchemaMap.h"

#include <memory>
#include <vector>

class ETCalendariumParameters;
class ETCluster;

class ETAutoCalendarCompiler : public ETAutoBookCompilerAbstract
{
public:
    ETAutoCalendarCompiler(const ETAutoBookSettings& settings, int pageCount, const ETProductType& productType,
                           const ETImageList& images, ETProgressDisplay* progress);
    ~ETAutoCalendarCompiler() override;

    // The month records, January first; each names colour settings the
    // compiler keeps, so they are applied while it lives.
    QList<ETPhotoFunPageModification*> contentPages() override;
    QList<ETPhotoFunPageModification*> coverPages() override;
    QList<ETPhotoFunPageModification*> templatePages() override;

    // Replaces the cluster list by twelve month clusters holding the tagged
    // pictures in cluster order.
    void distributeToMonths();
    // The records of one month: one per calendar layout.
    QList<ETPhotoFunPageModification*> monthPages(ETCluster* month);

    ETAutoBackgroundPool backgroundPool;
    ETAutoColorSchemaMap colorSchemas;

private:
    std::vector<std::unique_ptr<ETCalendariumParameters>> m_parameters;
};
