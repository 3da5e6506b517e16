#include "ETProductTypeConfigFotoBook.h"

#include "ETProductFotoBook.h"
#include "ETProductRegistry.h"

#include <algorithm>

ETProductTypeConfigFotoBook::ETProductTypeConfigFotoBook()
    : ETProductTypeConfig(QStringLiteral("fotobook.xml"))
{
}

ETProductTypeConfigFotoBook* ETProductTypeConfigFotoBook::instance()
{
    // Created once, also when several threads ask first; lives to the end.
    static ETProductTypeConfigFotoBook* const config = new ETProductTypeConfigFotoBook();
    return config;
}

QList<int> ETProductTypeConfigFotoBook::pageCounts(const ETProductType& type) const
{
    const std::lock_guard<std::mutex> lock(myPageCountsMutex);
    if (!(type == myPageCountsType) || myPageCountsType.id() == 0) {
        myPageCountsType = type;
        myPageCounts.clear();
        const QList<ETProductFotoBook*> books = ETProductRegistry::instance()->productsOfType(type);
        for (const ETProductFotoBook* book : books)
            myPageCounts.append(book->pages());
        std::sort(myPageCounts.begin(), myPageCounts.end());
    }
    return myPageCounts;
}
