#pragma once

#include "ETSplashScreenWindow.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <future>


// The start-up picture with the program version and one status line. The
// start sequence, the application factory and the start handler write their
// progress into it; each line is painted at once, also while the start
// blocks the event loop.
class ETSplashScreen
{
public:
    static ETSplashScreen* instance();

    // Starts decoding "splashscreen/content.png" on a thread of its own, so
    // that show() finds it decoded; once the resource folder is known.
    void readPictureAhead();
    // Loads "splashscreen/content.png" (read ahead or now), paints the
    // version line on it and shows it as a shaped window that stays on top.
    void show();
    // Paints the status text at once (nothing while the picture is not
    // shown). Neither processes events, so registries may report progress
    // while they hold their creation lock.
    void showMessage(const QString& text);
    void showStatus(const QString& text);
    void hide();
    // Closes the picture as soon as the window first appears on the screen
    // (or after a second at the latest), without waiting for it:
    // QSplashScreen::finish would hold the start in a loop of its own until
    // the window system has shown the window. At once without a window.
    void closeWhenShown(QWidget* window);

    // The splash window (null until shown); the start sequence closes it
    // with closeWhenShown once the main window is up.
    QSplashScreen* splash() const { return m_splash; }
    QString message() const { return m_message; }

private:
    ETSplashScreen();

    QPointer<ETSplashScreenWindow> m_splash;
    QString m_message;
    // The picture being read ahead; taken by show().
    std::future<QImage> m_picture;
};
