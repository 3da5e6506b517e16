/*
 * Stores the three given values unchanged; only the key account can change later.
 */
#include "ETProductGroupInfo.h"

ETProductGroupInfo::ETProductGroupInfo(ETProductGroup group, int keyAccount, int sortWeight)
    : myGroup(group)
    , myKeyAccount(keyAccount)
    , mySortWeight(sortWeight)
{
}
