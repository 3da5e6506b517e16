#pragma once

#include "ETProductGroup.h"

#include <QList>
#include <QMap>

#include <mutex>

class ETProductGroupInfo;

// Which key account serves each product group of the edition. The key-account
// manager registers every key account it reads; the application factory, the
// cart and the price-list dialog ask which groups are served and in which
// order to show them. Records are made on first mention of a group and kept
// for the life of the process.
class ETProductGroupRegistry
{
public:
    static ETProductGroupRegistry* instance();

    // The record of the group, made (with key account 0) when there is none
    // yet; never null. Group 0 is a group of its own, used for key accounts
    // of an unknown product line.
    ETProductGroupInfo* group(ETProductGroup group);
    // Makes the number the key account of the group; answers the record.
    ETProductGroupInfo* setKeyAccount(ETProductGroup group, int keyAccount);
    // The key account of the group; 0 while none is set.
    int keyAccount(ETProductGroup group);
    bool hasKeyAccount(ETProductGroup group);
    int sortWeight(ETProductGroup group);

    // The single-bit groups of the mask 1023 that have a key account, in
    // ascending order.
    QList<ETProductGroup> availableGroups();
    // availableGroups() in the display order 128, 1, 32, 2, 256, 4, 8;
    // groups outside that order come first.
    QList<ETProductGroup> sortedAvailableGroups();

    // The single bits of the mask, ascending.
    static QList<ETProductGroup> flagsOf(int mask);

private:
    ETProductGroupRegistry() = default;

    // The record of the group; the caller holds the lock.
    ETProductGroupInfo* record(ETProductGroup group);

    // The key-account manager may register from any thread.
    std::mutex myMutex;
    QMap<int, ETProductGroupInfo*> myGroups;
};
