/*
 * Adds distinct Kind bits into a mask: all three flags set give 1 + 8 + 4 + 2 = 15.
 */
#include "ETSearchParameters.h"

int ETSearchParameters::kindsFor(bool advancedOpen, bool screenshotsChecked, bool dateChecked)
{
    if (!advancedOpen)
        return KindKeyword;
    int kinds = screenshotsChecked ? KindKeyword | KindScreenshots : KindKeyword;
    if (dateChecked)
        kinds += KindDate;
    return kinds + KindPosition;
}
