#pragma once

#include <QColor>
#include <QSize>

class QDialog;
class QWidget;

// Turns the appearance configuration into effects on the toolkit: its
// construction makes the configured font the application's default font, and
// it colours and sizes dialogs. The composition root creates one at start
// and installs it; until then instance() answers a plain one that reads the
// same configuration (without touching the application font).
class ETAppearanceFactory
{
public:
    // Makes the appearance configuration's font (family and corrected point
    // size) the default font of all widget classes.
    ETAppearanceFactory();
    virtual ~ETAppearanceFactory();

    // Background role of the widget from the colour "dialogbackground",
    // foreground role from "text" (black when the edition configures no text
    // colour, so that text never vanishes on the white default background),
    // for all colour groups. Automatic background filling is left as it is.
    void applyDialogColors(QWidget* widget) const;
    // The appearance configuration's colour of a role.
    QColor color(int role) const;
    // Sizes are designed for a 9-point font: with a larger configured font
    // both sides grow by point size / 9 (halves rounded upward). The dialog
    // gets that fixed size, a fixed size policy and no size grip.
    void setFixedDialogSize(QDialog* dialog, const QSize& size) const;

    // The installed factory, or a built-in one.
    static ETAppearanceFactory* instance();
    // Installs the factory (not owned; it must outlive its use); null
    // restores the built-in one.
    static void install(ETAppearanceFactory* factory);

    // Colour roles used by dialogs.
    static constexpr int DialogBackgroundRole = 3;
    static constexpr int TextRole = 4;

protected:
    // For the built-in factory: reads the configuration, sets no font.
    struct WithoutApplicationFont
    {
    };
    explicit ETAppearanceFactory(WithoutApplicationFont);
};
