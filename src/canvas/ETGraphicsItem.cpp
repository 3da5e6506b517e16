#include "ETGraphicsItem.h"

ETGraphicsItem::~ETGraphicsItem() = default;
