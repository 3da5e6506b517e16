#pragma once

#include "ETProductGroup.h"

// What the program knows of one product group: the key account that serves
// it (0 while none does) and its weight among the groups.
class ETProductGroupInfo
{
public:
    ETProductGroupInfo(ETProductGroup group, int keyAccount, int sortWeight);

    ETProductGroup group() const { return myGroup; }
    int keyAccount() const { return myKeyAccount; }
    void setKeyAccount(int keyAccount) { myKeyAccount = keyAccount; }
    int sortWeight() const { return mySortWeight; }

private:
    ETProductGroup myGroup;
    int myKeyAccount;
    int mySortWeight;
};
