/*
 * Adds the page-number position to the document snapshot and hands the photo book kind flag to the
 * base constructor.
 */
#include "ETMementoFotoBookModel.h"

ETMementoFotoBookModel::ETMementoFotoBookModel(ETPhotoFunModel* model, const ETProductType& productType,
                                               const ETMementoTheme& theme, ETMementoPageListModel* pageListMemento,
                                               ETTemplate* firstTemplate, ETTemplate* secondTemplate,
                                               int pageNumberPosition)
    : ETMementoModel(model, productType, theme, pageListMemento, firstTemplate, secondTemplate, FotoBookModel)
    , myPageNumberPosition(pageNumberPosition)
{
}

// The order of the two operands matters: the base comparison must fail for null or another kind,
// because && then skips the unchecked cast.
bool ETMementoFotoBookModel::equals(const ETMemento* other) const
{
    return ETMementoModel::equals(other)
           && static_cast<const ETMementoFotoBookModel*>(other)->myPageNumberPosition == myPageNumberPosition;
}
