#pragma once

#include "ETProductConverter.h"

// Converts a gift or a wall decoration to another type of its family. Two
// types of one id that differ only by name keep the pages' frames; for
// another id the frames go, because they belong to the old product's shape.
class ETGiftConverter : public ETProductConverter
{
public:
    ETGiftConverter(ETPhotoFunModel* model, const ETProductType& target);

    bool convert() override;
};
