/*
 * Keeps one key account per group in a map that a mutex guards on every access.
 */
#include "ETProductGroupRegistry.h"

ETProductGroupRegistry* ETProductGroupRegistry::instance()
{
    static ETProductGroupRegistry* registry = new ETProductGroupRegistry();
    return registry;
}

void ETProductGroupRegistry::setKeyAccount(ETProductGroup group, int keyAccount)
{
    std::scoped_lock lock(m_mutex);
    // A later call for the same group replaces the earlier number.
    m_keyAccounts.insert(static_cast<int>(group), keyAccount);
}

int ETProductGroupRegistry::keyAccount(ETProductGroup group) const
{
    std::scoped_lock lock(m_mutex);
    return m_keyAccounts.value(static_cast<int>(group), 0);
}

bool ETProductGroupRegistry::hasKeyAccount(ETProductGroup group) const
{
    // keyAccount() takes the lock; locking here too would deadlock, as the mutex is not recursive.
    return keyAccount(group) > 0;
}
