#pragma once

#include "ETProductAbstract.h"

// A plain product: a photo print size, a poster, an accessory, or a
// print-fun article sold as such.
class ETProduct : public ETProductAbstract
{
public:
    ETProduct(int keyAccount, const QDomElement& element);
    ~ETProduct() override;

    // Everything but accessories and photo products ("[ACCESSOIRE]",
    // "[PHOTOPRODUCT]").
    virtual bool isLargeFormat() const;
};
