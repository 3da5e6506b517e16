/*
 * Supplies the gift kind flag to the document snapshot; equality and the stored values come from
 * the base class unchanged.
 */
#include "ETMementoGiftModel.h"

ETMementoGiftModel::ETMementoGiftModel(ETPhotoFunModel* model, const ETProductType& productType,
                                       const ETMementoTheme& theme, ETMementoPageListModel* pageListMemento,
                                       ETTemplate* firstTemplate, ETTemplate* secondTemplate)
    : ETMementoModel(model, productType, theme, pageListMemento, firstTemplate, secondTemplate, GiftModel)
{
}
