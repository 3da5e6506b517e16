#include "ETResultPaging.h"

#include <algorithm>

void ETResultPaging::previousPage()
{
    if (page > 0)
        --page;
}

void ETResultPaging::nextPage()
{
    if (hasNextPage())
        ++page;
}

void ETResultPaging::lastPage()
{
    // A total that fills its pages exactly must not open a page after them.
    if (total <= 0 || pageSize <= 0) {
        page = 0;
        return;
    }
    page = std::max(0, (total - 1) / pageSize);
}

bool ETResultPaging::hasNextPage() const
{
    return (qint64(page) + 1) * qint64(pageSize) < qint64(total);
}

qint64 ETResultPaging::firstShown() const
{
    return qint64(page) * qint64(pageSize) + 1;
}

qint64 ETResultPaging::lastShown() const
{
    return std::min(qint64(total), (qint64(page) + 1) * qint64(pageSize));
}
