// The paging of a service's result list: how many results the service
// reported, how many a page shows and which page is shown. The counts are
// multiplied in 64 bits: a connector that shows all hits on one page uses
// the largest int as its page size.
#pragma once

#include <QtGlobal>

class ETResultPaging
{
public:
    int total = 0;
    int pageSize = 6;
    // 0-based.
    int page = 0;

    // One page back; page 0 stays.
    void previousPage();
    // One page on, while a result lies beyond the page shown.
    void nextPage();
    // The page that holds the last result; 0 without results.
    void lastPage();

    bool hasPreviousPage() const { return page > 0; }
    // Whether a result lies beyond the page shown.
    bool hasNextPage() const;
    // The number of the first and of the last result shown (1-based).
    qint64 firstShown() const;
    qint64 lastShown() const;
};
