#pragma once

#include "ETProductAbstract.h"

// The DVD slideshow of a picture order. Its flags are 0: queries for
// products by flag skip it.
class ETProductImageDVD : public ETProductAbstract
{
public:
    ETProductImageDVD(int keyAccount, const QDomElement& element);
    ~ETProductImageDVD() override;
};
