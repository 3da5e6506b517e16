// The parameters of one search as the search dialog collected them. The
// dialog stores a copy as the service's last search; the search job and
// later paging requests read that copy. Position fields keep the text as
// typed: each connector converts it for its own requests.
#pragma once

#include <QString>

class ETSearchParameters
{
public:
    // The kinds of search a service supports and a search asks for.
    enum Kind { KindKeyword = 1, KindPosition = 2, KindDate = 4, KindScreenshots = 8 };

    QString searchTerm;
    QString latitude;
    QString latitudeMin;
    QString longitude;
    QString longitudeMin;
    // Kilometres.
    QString radius;
    // 1 when the advanced options were open.
    int advanced = 0;
    int screenshots = 0;
    int byDate = 0;
    // ISO 8601 date and time.
    QString dateFrom;
    QString dateTo;
    // A mask of Kind values.
    int kinds = 0;

    // The kinds the dialog asks for: keyword alone while the advanced
    // options are closed; with them open also position, and date and
    // screenshots when their boxes are ticked.
    static int kindsFor(bool advancedOpen, bool screenshotsChecked, bool dateChecked);
};
