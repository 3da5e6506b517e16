/*
 * Declares a sorted-collection product without fields or queries of its own.
 */
#pragma once

#include "ETProductSortedCollection.h"

// The memory game.
class ETProductGame : public ETProductSortedCollection
{
public:
    ETProductGame(int keyAccount, const QDomElement& element);
    ~ETProductGame() override;
};
