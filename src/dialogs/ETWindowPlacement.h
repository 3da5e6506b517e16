#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps a dialog window, its window manager's frame included, inside the
// screen's available area: a title bar above the screen's top or buttons
// below its bottom cannot be reached. Until the window manager has framed
// a window, Qt knows no frame; the room for one is then taken from another
// framed window of the program (the main window), else estimated. A dialog
// places itself when it shows, after the dialog's own placement
// (placeInside() at the end of its showEvent(): smaller where its layout
// allows, else moved in, its place then given to the window manager
// explicitly); keepOnScreen() places it once more when its real frame
// becomes known.
//
// The available area is no larger than the smallest screen the program
// reads (ETPlatformIndependent, which tests set).
class ETWindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Places the window once more when the window manager has framed it;
    // the placement lives as long as the window.
    static void keepOnScreen(QWidget* window);

    // The screen's available area for the window.
    static QRect availableArea(const QWidget* window);
    // The window's frame: its own once framed with a title bar, else that
    // of another such window of the program, else an estimate that a usual
    // title bar and border fit in.
    static QMargins frameMargins(const QWidget* window);
    // The largest size of the window (without frame) inside the area.
    static QSize room(const QWidget* window);
    // Makes the window as small as the area (its minimum size permitting)
    // and moves its frame inside the area, title bar first.
    static void placeInside(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ETWindowPlacement(QWidget* window);

    QWidget* m_window;
    bool m_framePlaced = false;
    bool m_placing = false;
};
