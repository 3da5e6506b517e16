#pragma once

#include <QColor>

class QWidget;

// Turns the appearance configuration into effects on dialogs. The program
// start creates one and installs it; until then instance() answers a plain
// one that reads the same configuration.
class ETAppearanceFactory
{
public:
    ETAppearanceFactory();
    virtual ~ETAppearanceFactory();

    // Background role of the widget from the colour "dialogbackground",
    // foreground role from "text", for all colour groups. Automatic
    // background filling is left as it is.
    void applyDialogColors(QWidget* widget) const;
    // The appearance configuration's colour of a role.
    QColor color(int role) const;

    // The installed factory, or a built-in one.
    static ETAppearanceFactory* instance();
    // Installs the factory (not owned; it must outlive its use); null
    // restores the built-in one.
    static void install(ETAppearanceFactory* factory);

    // Colour roles used by dialogs.
    static constexpr int DialogBackgroundRole = 3;
    static constexpr int TextRole = 4;
};
