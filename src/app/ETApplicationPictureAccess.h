// The program's answers to the picture lists, the left side and the editor:
// the photo viewer shows and edits their pictures, the online services'
// search window opens and their download fetches an online picture.
// Installed by the composition root at start (tests through their shared
// set-up).
#pragma once

#include "ETPictureAccess.h"

class ETApplicationPictureAccess : public ETPictureAccess
{
public:
    // Installs the one access of the program.
    static void install();

    void showInViewer(int features, const QList<ETImage*>& pictures, ETImage* start) override;
    QImage editPicture(ETImage* picture) override;
    void openOnlineSearch(ETImage* picture) override;
    bool downloadFile(const QString& url, const QString& file) override;
};
