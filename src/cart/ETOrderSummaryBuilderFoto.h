// The summary block of a photo order (premium photos, posters, standard
// photos): after the bill one row of links for the whole order (edit in the
// prints mode, save, delete all) or, for a picture DVD, the DVD's links.
#pragma once

#include "ETOrderSummaryBuilder.h"

class ETOrderSummaryBuilderFoto : public ETOrderSummaryBuilder
{
    Q_OBJECT

public:
    ETOrderSummaryBuilderFoto(ETOrder* order, bool withLinks);

protected:
    QString actionRows() const override;
};
