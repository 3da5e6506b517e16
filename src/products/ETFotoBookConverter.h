#pragma once

#include "ETProductType.h"

class ETPhotoFunModel;

// Converts a photo-book document to another book type. Converting is not
// available yet: convert answers false and leaves the document as it is.
class ETFotoBookConverter
{
public:
    ETFotoBookConverter(ETPhotoFunModel* model, const ETProductType& target);

    // True when the document now is of the target type.
    bool convert();

private:
    ETPhotoFunModel* myModel;
    ETProductType myTarget;
};
