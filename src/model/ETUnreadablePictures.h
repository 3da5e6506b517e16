// The pictures found unreadable while a document is read (a file of no
// bytes, a file that no picture reader decodes). The readers ask check()
// before they put a picture into a frame: an unreadable one leaves the frame
// empty instead, and is noted in the collecting scope of the reading thread,
// so that the one door of project files tells the user once at the end.
#pragma once

#include <QStringList>

class ETImage;

class ETUnreadablePictures
{
public:
    // Collects the notes of this thread while it lives (scopes nest; the
    // innermost one collects).
    ETUnreadablePictures();
    ~ETUnreadablePictures();
    ETUnreadablePictures(const ETUnreadablePictures&) = delete;
    ETUnreadablePictures& operator=(const ETUnreadablePictures&) = delete;

    // The file names noted, each once, in the order found.
    QStringList fileNames() const { return myFileNames; }

    // Whether the picture's file can be read: its record is read now (a
    // broken file is announced on the way) and must give a pixel size. An
    // unreadable picture is noted in the current scope.
    static bool check(ETImage* image);

private:
    QStringList myFileNames;
    ETUnreadablePictures* myPrevious = nullptr;
};
