/*
 * Groups child items under an item that draws nothing itself.
 */
#include "ETGraphicsGroup.h"

ETGraphicsGroup::ETGraphicsGroup(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
}
