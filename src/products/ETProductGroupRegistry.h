#pragma once

#include "ETProductGroup.h"

#include <QMap>

#include <mutex>

// Which key account serves each product group of the edition. The key-account
// manager registers every key account it reads; the application factory and
// the cart ask which groups are served.
class ETProductGroupRegistry
{
public:
    static ETProductGroupRegistry* instance();

    // Makes the number the key account of the group (group 0 is a group of
    // its own, used for key accounts of an unknown product line).
    void setKeyAccount(ETProductGroup group, int keyAccount);
    // The key account of the group; 0 while none is set.
    int keyAccount(ETProductGroup group) const;
    bool hasKeyAccount(ETProductGroup group) const;

private:
    ETProductGroupRegistry() = default;

    mutable std::mutex m_mutex;
    QMap<int, int> m_keyAccounts;
};
