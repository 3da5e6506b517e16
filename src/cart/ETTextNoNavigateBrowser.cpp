#include "ETTextNoNavigateBrowser.h"

ETTextNoNavigateBrowser::ETTextNoNavigateBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    // Links are reported, never opened by the browser or the desktop.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void ETTextNoNavigateBrowser::doSetSource(const QUrl&, QTextDocument::ResourceType)
{
}
