/*
 * Stores the values of one run as given, without checking them; the calendar templates and the
 * cluster list are not among the parameters, so they start out empty and null until a caller sets
 * them.
 */
#include "ETAutoBookSettings.h"

ETAutoBookSettings::ETAutoBookSettings(const ETTemplateList& contentTemplates, int startFromScratch,
                                       double imagesPerPage, int freePages, int imagesToSelect, int filterFlags,
                                       int backgroundFlags, int layoutFlags, int clusteringFlags)
    : contentTemplates(contentTemplates)
    , startFromScratch(startFromScratch)
    , imagesPerPage(imagesPerPage)
    , freePages(freePages)
    , imagesToSelect(imagesToSelect)
    , filterFlags(filterFlags)
    , backgroundFlags(backgroundFlags)
    , layoutFlags(layoutFlags)
    , clusteringFlags(clusteringFlags)
{
}
