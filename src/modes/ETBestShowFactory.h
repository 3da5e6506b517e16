#pragma once

#include "ETBestShowController.h"
#include "ETFactory.h"

#include <QKeySequence>
#include <QPointer>

class ETImageLabelCutout;
class QFrame;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// The widget factory of the photo viewer, made once when the first photo
// show starts (the program hands it to the controller as its window
// builder). It builds the viewer's window at once, hidden: the picture
// display in a zoomable scroll area, the side panel on the right (the
// information and keyword section and the edit sections: effects, cut-out,
// brightness/contrast/saturation, hue/tint, red eye), the bottom bar with
// its tool bars and the window's keys. Every control calls a slot of the
// viewer's controller, which drives the controls back through its signals;
// the widgets the controller reads are handed to it. The window is never
// deleted; the controller runs it modally for each show.
//
// The side panel is 200 pixels wide, or as wide as its widest section needs
// with the program's font, so that no section is cut off at its sides, and
// never lower than its wrapped texts need; the bottom bar's tool bars always
// show all their tools, and the window's smallest width is the one that
// shows them: a window that is not maximised keeps everything in reach.
class ETBestShowFactory : public ETFactory
{
    Q_OBJECT

public:
    static ETBestShowFactory* instance();
    ~ETBestShowFactory() override;

    ETImageLabelCutout* imageLabel() const { return m_imageLabel; }

protected:
    // Follows the side panel's changes of size hints (a new font); gives
    // the window the keyboard back when a box over it closes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ETBestShowFactory();

    // The side panel's width (200, or what its widest section needs) and
    // its smallest height (what the open section's texts need at that
    // width).
    void fitPanel();

    void createMainWidget();
    QFrame* createSidePanel(QWidget* window, ETBestShowController::Widgets* widgets);
    QFrame* createInfoSection(QWidget* panel, ETBestShowController::Widgets* widgets);
    QFrame* createEffectsFrame(QWidget* panel);
    QFrame* createCropFrame(QWidget* panel, ETBestShowController::Widgets* widgets);
    QFrame* createTVSetFrame(QWidget* panel, ETBestShowController::Widgets* widgets);
    QFrame* createHSVFrame(QWidget* panel, ETBestShowController::Widgets* widgets);
    QFrame* createRedEyeFrame(QWidget* panel);
    // A frame of the side panel that the signal shows and enables.
    QFrame* createSectionFrame(QWidget* panel, void (ETBestShowController::*signal)(bool));
    QFrame* createPictureArea(QDialog* window, ETBestShowController::Widgets* widgets);
    QFrame* createBottomBar(QDialog* window, ETBestShowController::Widgets* widgets);
    // A tool button of the bottom bar with the icon of the name, whose tool
    // tip gets the shortcut's native text for "%1"; it calls the member of
    // the receiver (the controller when null).
    QToolButton* createBarButton(QToolBar* bar, const QString& icon, const QKeySequence& shortcut,
                                 const QString& toolTip, const char* member, QObject* receiver = nullptr);
    // The signal shows and hides the tool bar's control.
    void connectVisibility(QToolBar* bar, QWidget* control, void (ETBestShowController::*signal)(bool));
    void addKeyboardActions(QDialog* window);

    ETImageLabelCutout* m_imageLabel = nullptr;
    QPointer<QFrame> m_panel;
    QPointer<QDialog> m_window;
};
