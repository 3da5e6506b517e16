#include "ETBestShowFullScreen.h"

ETBestShowFullScreen* ETBestShowFullScreen::instance()
{
    static ETBestShowFullScreen* dialog = new ETBestShowFullScreen;
    return dialog;
}

ETBestShowFullScreen::ETBestShowFullScreen()
{
    setWindowTitle(tr("Bildershow"));
    setModal(true);
}
