#pragma once

#include <QDialog>

// The photo viewer's full-screen dialog, made once while the mode pages are
// built.
class ETBestShowFullScreen : public QDialog
{
    Q_OBJECT

public:
    static ETBestShowFullScreen* instance();

private:
    ETBestShowFullScreen();
};
