#pragma once

#include <QStringList>

#include <functional>

// The values of the appearance configuration that the preference groups use
// as their defaults. Without a source the appearance file's own defaults
// apply; the program start connects the appearance configuration.
struct ETAppearanceDefaults
{
    // "menuedactions"/"list", split at ",".
    QStringList menuedActions {QStringLiteral("edit"), QStringLiteral("frame"), QStringLiteral("image"),
                               QStringLiteral("text")};
    // "assistant"/"canStartOnHelp".
    bool canStartOnHelp = true;
    // "dockwidgets"/"tabsOnTop".
    bool dockTabsOnTop = true;
    // "dialogs"/"useAbkIfPhotoShop" and "dialogs"/"correctRedEyesIfFlash":
    // 1 yes, 2 no, 0 ask.
    int useAbkIfPhotoShop = 0;
    int correctRedEyesIfFlash = 0;

    using Source = std::function<ETAppearanceDefaults()>;
    // Replaces the source; an empty function restores the built-in values.
    static void setSource(Source source);
    static ETAppearanceDefaults current();
};
