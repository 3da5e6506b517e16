// The settings of one assistant run, filled by the assistant dialog and read
// by the builders, the compilers, the picture selection and the page making
// of the clusters. A plain value record, copied freely, except for the
// cluster list it may hand to a compiler (see clusters).
#pragma once

#include "ETTemplateList.h"

class ETClusterList;

class ETAutoBookSettings
{
public:
    ETAutoBookSettings() = default;
    ETAutoBookSettings(const ETTemplateList& contentTemplates, int startFromScratch, double imagesPerPage,
                       int freePages, int imagesToSelect, int filterFlags, int backgroundFlags, int layoutFlags,
                       int clusteringFlags);
    ETAutoBookSettings(const ETAutoBookSettings& other) = default;
    ETAutoBookSettings& operator=(const ETAutoBookSettings& other) = default;

    // Layouts chosen for pages of their own.
    ETTemplateList contentTemplates;
    // Layouts of the calendar months (up to two); empty for books.
    ETTemplateList calendarTemplates;
    // Start from an empty product, overwriting existing content.
    int startFromScratch = 1;
    // Average number of pictures per page.
    double imagesPerPage = 1.0;
    // Pages kept free of pictures.
    int freePages = 0;
    // The number of pictures the selection tags.
    int imagesToSelect = 0;
    // Picture rating bits: 1 similarity, 2 sharpness, 4 exposure,
    // 8 colourfulness, 16 faces, 32 landscape.
    int filterFlags = 0;
    int backgroundFlags = 0;
    int layoutFlags = 0;
    // The clustering mode: 0 ten-minute gaps, 1 months, 2 five-day gaps,
    // 4 folders; any other value as 0.
    int clusteringFlags = 5;
    // Clusters the dialog built already; when set the compiler takes them
    // instead of selecting, and from then on the compiler alone owns and
    // deletes them: whoever hands them over forgets the pointer (a copy of
    // these settings holds no list of its own).
    ETClusterList* clusters = nullptr;
};
