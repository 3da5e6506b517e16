#include "ETItemFotoBook.h"

#include "ETOptimizeJobAccess.h"
#include "ETPhotoFunModel.h"
#include "ETProductFotoBook.h"

ETItemFotoBook::ETItemFotoBook(ETPhotoFunModel* model) : ETItemPrintFun(QStringLiteral("fotobuuuch"), model, -1)
{
}

ETItemFotoBook::~ETItemFotoBook() = default;

bool ETItemFotoBook::acceptsProduct(ETProductAbstract* product)
{
    return dynamic_cast<ETProductFotoBook*>(product) != nullptr;
}

ETOptimizeJob* ETItemFotoBook::createOptimizeJob()
{
    return storeOptimizeJob(ETOptimizeJobAccess::instance()->makeSeparateJob(this));
}

ETProductAbstract* ETItemFotoBook::product()
{
    // The document's own choice: the smallest base page count that holds its normal pages.
    return model() ? model()->product() : nullptr;
}
