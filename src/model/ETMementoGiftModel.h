#pragma once

#include "ETMementoModel.h"

// Snapshot of a gift: the document's values only.
class ETMementoGiftModel : public ETMementoModel
{
    Q_OBJECT

public:
    ETMementoGiftModel(ETPhotoFunModel* model, const ETProductType& productType, const ETMementoTheme& theme,
                       ETMementoPageListModel* pageListMemento, ETTemplate* firstTemplate,
                       ETTemplate* secondTemplate);
};
