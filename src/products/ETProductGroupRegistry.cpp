#include "ETProductGroupRegistry.h"

#include "ETProductGroupBuilder.h"
#include "ETProductGroupInfo.h"

#include <algorithm>

namespace {

// Position of a group in the display order; -1 for groups outside it.
int displayPosition(ETProductGroup group)
{
    static const int order[] = {128, 1, 32, 2, 256, 4, 8};
    const auto found = std::find(std::begin(order), std::end(order), static_cast<int>(group));
    return found == std::end(order) ? -1 : static_cast<int>(found - std::begin(order));
}

} // namespace

ETProductGroupRegistry* ETProductGroupRegistry::instance()
{
    static ETProductGroupRegistry* const registry = new ETProductGroupRegistry();
    return registry;
}

ETProductGroupInfo* ETProductGroupRegistry::record(ETProductGroup group)
{
    ETProductGroupInfo*& info = myGroups[static_cast<int>(group)];
    if (!info)
        info = ETProductGroupBuilder::instance()->build(group);
    return info;
}

ETProductGroupInfo* ETProductGroupRegistry::group(ETProductGroup group)
{
    const std::lock_guard<std::mutex> lock(myMutex);
    return record(group);
}

ETProductGroupInfo* ETProductGroupRegistry::setKeyAccount(ETProductGroup group, int keyAccount)
{
    const std::lock_guard<std::mutex> lock(myMutex);
    ETProductGroupInfo* info = record(group);
    info->setKeyAccount(keyAccount);
    return info;
}

int ETProductGroupRegistry::keyAccount(ETProductGroup group)
{
    const std::lock_guard<std::mutex> lock(myMutex);
    return record(group)->keyAccount();
}

bool ETProductGroupRegistry::hasKeyAccount(ETProductGroup group)
{
    return keyAccount(group) > 0;
}

int ETProductGroupRegistry::sortWeight(ETProductGroup group)
{
    const std::lock_guard<std::mutex> lock(myMutex);
    return record(group)->sortWeight();
}

QList<ETProductGroup> ETProductGroupRegistry::availableGroups()
{
    QList<ETProductGroup> groups;
    for (ETProductGroup group : flagsOf(1023)) {
        if (hasKeyAccount(group))
            groups.append(group);
    }
    return groups;
}

QList<ETProductGroup> ETProductGroupRegistry::sortedAvailableGroups()
{
    QList<ETProductGroup> groups = availableGroups();
    std::stable_sort(groups.begin(), groups.end(), [](ETProductGroup a, ETProductGroup b) {
        return displayPosition(a) < displayPosition(b);
    });
    return groups;
}

QList<ETProductGroup> ETProductGroupRegistry::flagsOf(int mask)
{
    QList<ETProductGroup> flags;
    for (int bit = 0; bit < 31; ++bit) {
        if (mask & (1 << bit))
            flags.append(static_cast<ETProductGroup>(1 << bit));
    }
    return flags;
}
