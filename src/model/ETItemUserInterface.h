// What the items need of the user interface without depending on it: a
// progress display for long operations over many items, and the message
// about items a container refused. The requester installs both at program
// start; until then there is no progress display and the message goes to
// the warning output.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class ETProgressDisplay;

class ETItemUserInterface
{
public:
    using ProgressFactory = std::function<ETProgressDisplay*(const QString& label, int maximum)>;
    using RefusedItemsMessage = std::function<void(int count)>;

    static void setProgressFactory(ProgressFactory factory);
    static void setRefusedItemsMessage(RefusedItemsMessage message);

    // An open progress display with the label and maximum (value 0); null
    // without a factory. Deleting it closes it.
    static std::unique_ptr<ETProgressDisplay> startProgress(const QString& label, int maximum);
    // Tells the user that count items were not inserted.
    static void refusedItems(int count);
};
