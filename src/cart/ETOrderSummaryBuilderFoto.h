// The summary block of a photo order (premium photos, posters, standard
// photos): after the bill one row of links for the whole order (edit in the
// prints mode, save, delete all) or, for a picture DVD, the DVD's links. A
// product made in the editor and priced as a print of the group (a poster
// for the wall) is no print of the prints mode: it gets the row of a made
// product, with its picture and its own links, as in any other order.
#pragma once

#include "ETOrderSummaryBuilder.h"

class ETOrderSummaryBuilderFoto : public ETOrderSummaryBuilder
{
    Q_OBJECT

public:
    ETOrderSummaryBuilderFoto(ETOrder* order, bool withLinks);

protected:
    QString itemRows() const override;
    QString actionRows() const override;
};
