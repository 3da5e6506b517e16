#pragma once

#include <QObject>

class QScrollBar;

// Keeps every scroll bar of the program drawn in the plain colours of the
// application. Panels, the cart's offers and other pages paint their
// background with a gradient, which they set as their palette's window
// brush; their scroll bars inherit it, and the style draws a scroll bar's
// groove from the window colour, which a gradient brush does not have (it
// reads as black). The dark groove then looks like the handle: it sits at
// the bottom while the list is at its top and moves against the content.
// Watching the whole application catches scroll bars made at any time,
// also of lists filled or windows opened later.
class ETPlainScrollBars : public QObject
{
    Q_OBJECT

public:
    // Watches the application's events from now on; lives as long as the
    // parent.
    explicit ETPlainScrollBars(QObject* parent);
    ~ETPlainScrollBars() override;

    // Gives the scroll bar the application's brush wherever its palette
    // holds a brush that is no plain colour; a plain palette stays as it is.
    static void makePlain(QScrollBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
