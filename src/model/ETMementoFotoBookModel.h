#pragma once

#include "ETMementoModel.h"

// Snapshot of a photo book: the document's values and its page-number
// position (0 or 4).
class ETMementoFotoBookModel : public ETMementoModel
{
    Q_OBJECT

public:
    ETMementoFotoBookModel(ETPhotoFunModel* model, const ETProductType& productType, const ETMementoTheme& theme,
                           ETMementoPageListModel* pageListMemento, ETTemplate* firstTemplate,
                           ETTemplate* secondTemplate, int pageNumberPosition);

    bool equals(const ETMemento* other) const override;
    int pageNumberPosition() const { return myPageNumberPosition; }

private:
    int myPageNumberPosition;
};
