// The orderable item of a photo book: ordered as the catalogue's book of its
// type with the fewest pages that hold all the book's normal pages; always
// prepared part by part.
#pragma once

#include "ETItemPrintFun.h"

class ETItemFotoBook : public ETItemPrintFun
{
    Q_OBJECT

public:
    explicit ETItemFotoBook(ETPhotoFunModel* model);
    ~ETItemFotoBook() override;

    // Any photo-book product.
    bool acceptsProduct(ETProductAbstract* product) override;
    // A new separate job; the earlier job is deleted.
    ETOptimizeJob* createOptimizeJob() override;
    ETProductAbstract* product() override;
};
