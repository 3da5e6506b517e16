// What the items need of the user interface without depending on it: a
// progress display for long operations over many items, the message about
// items a container refused, and a plain information box. The requester
// installs them at program start; until then there is no progress display
// and the messages go to the warning output.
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
    using Information = std::function<void(const QString& title, const QString& text)>;

    static void setProgressFactory(ProgressFactory factory);
    static void setRefusedItemsMessage(RefusedItemsMessage message);
    static void setInformation(Information information);

    // An open progress display with the label and maximum (value 0); null
    // without a factory. Deleting it closes it.
    static std::unique_ptr<ETProgressDisplay> startProgress(const QString& label, int maximum);
    // Tells the user that count items were not inserted.
    static void refusedItems(int count);
    // Shows an information box with the title and text.
    static void information(const QString& title, const QString& text);
};
