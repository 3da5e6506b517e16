/*
 * Passes construction on to the sorted-collection base and adds nothing.
 */
#include "ETProductGame.h"

ETProductGame::ETProductGame(int keyAccount, const QDomElement& element)
    : ETProductSortedCollection(keyAccount, element)
{
}

ETProductGame::~ETProductGame() = default;
