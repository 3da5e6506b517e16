#pragma once

#include <QStringList>

#include <functional>

// The values of the appearance configuration that the preference groups use
// as their defaults: those of "appearance.xml", unless a test sets its own
// source.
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
    // Replaces the source; an empty function goes back to "appearance.xml".
    static void setSource(Source source);
    static ETAppearanceDefaults current();
};
