// The pictures a document's frames name but could not show while it was
// read: files that no picture reader decodes (a file of no bytes, a damaged
// file) and files that are not there at all. The readers ask check() before
// they put a picture into a frame and noteMissing() for a file they did not
// find: the frame stays, empty, keeps the name and is marked, and the file
// is noted in the collecting scope of the reading thread, so that the one
// door of project files tells the user once at the end. A scope opened
// around several documents (the cart's restore) collects the notes of the
// scopes inside it and tells them itself.
#pragma once

#include <QStringList>

class ETImage;

class ETUnreadablePictures
{
public:
    // Collects the notes of this thread while it lives (scopes nest; the
    // innermost one collects, and hands its notes to the enclosing one when
    // it ends).
    ETUnreadablePictures();
    ~ETUnreadablePictures();
    ETUnreadablePictures(const ETUnreadablePictures&) = delete;
    ETUnreadablePictures& operator=(const ETUnreadablePictures&) = delete;

    // The file names of the unreadable pictures noted, each once, in the
    // order found.
    QStringList fileNames() const { return myFileNames; }
    // The file names of the pictures noted as too large (more pixels than
    // the program decodes: whole, not damaged), each once, in the order
    // found; they are not among fileNames().
    QStringList tooLargeFileNames() const { return myTooLargeFileNames; }
    // The absolute paths of the missing pictures noted, each once, in the
    // order found.
    QStringList missingFiles() const { return myMissingFiles; }
    // Beside each of them, where the project says the picture came from
    // when that is another place than where it was looked for (a picture
    // that never reached the picture folder); empty otherwise.
    QStringList missingOrigins() const { return myMissingOrigins; }
    // Whether another scope encloses this one: that one tells the user.
    bool isEnclosed() const { return myPrevious != nullptr; }

    // Whether the picture's file can be read: its record is read now (a
    // broken file is announced on the way) and must give a pixel size of no
    // more pixels than the program decodes. An unreadable picture is noted
    // in the current scope, a too large one as such.
    static bool check(ETImage* image);
    // The same for a picture a project is opened with: read anew when its
    // file changed since this run read it (replaced or damaged meanwhile).
    // Other ways (the page's drawing, the order's preparation) keep what
    // they were given, so a picture damaged midway is named where it fails.
    static bool checkAnew(ETImage* image);
    // Notes a picture file that a frame names but that is not there, and
    // where the project says it came from when that is another place.
    static void noteMissing(const QString& absoluteFilePath, const QString& cameFrom = QString());

private:
    QStringList myFileNames;
    QStringList myTooLargeFileNames;
    QStringList myMissingFiles;
    QStringList myMissingOrigins;
    ETUnreadablePictures* myPrevious = nullptr;
};
