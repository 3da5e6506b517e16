/*
 * Makes a new record on each call, with the weight from a fixed table and key account 0 until
 * someone sets it.
 */
#include "ETProductGroupBuilder.h"

#include "ETProductGroupInfo.h"

ETProductGroupBuilder* ETProductGroupBuilder::instance()
{
    static ETProductGroupBuilder* const builder = new ETProductGroupBuilder();
    return builder;
}

ETProductGroupInfo* ETProductGroupBuilder::build(ETProductGroup group) const
{
    return new ETProductGroupInfo(group, 0, sortWeightOf(group));
}

int ETProductGroupBuilder::sortWeightOf(ETProductGroup group)
{
    switch (static_cast<int>(group)) {
    case 1: return 20;
    case 2: return 40;
    case 8: return 30;
    case 32: return 20;
    case 128: return 50;
    case 256: return 40;
    // Print-fun products (4), coupons (16) and no group (0) land here.
    default: return 10;
    }
}
