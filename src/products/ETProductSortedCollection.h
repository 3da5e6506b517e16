#pragma once

#include "ETProductPrintFun.h"

// A print-fun product made of a collection of pages.
class ETProductSortedCollection : public ETProductPrintFun
{
public:
    ETProductSortedCollection(int keyAccount, const QDomElement& element);
    ~ETProductSortedCollection() override;
};
