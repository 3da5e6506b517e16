#include "ETFotoBookConverter.h"

ETFotoBookConverter::ETFotoBookConverter(ETPhotoFunModel* model, const ETProductType& target)
    : myModel(model), myTarget(target)
{
}

bool ETFotoBookConverter::convert()
{
    Q_UNUSED(myModel);
    return false;
}
