// The pictures of the start screen, read ahead. The layout names a few
// dozen pictures, several of them more than once (the top line of every tab,
// the active tab); read one after another on the GUI thread they delay the
// first window noticeably. `preload` hands the pictures the layout names to
// a background job as soon as the layout is parsed (of the product buttons,
// only those of the tab shown first: the others are read when their tab is
// first chosen, which saves the start the decoding of pictures nobody sees
// yet); `picture` hands out the
// one read ahead. The GUI thread never waits for a job: a picture whose job
// has not finished yet is read at once on the asking thread (a job that has
// not begun then skips it), so a slow or stalled read never holds up the
// screen. The pictures read ahead serve one build of the screen and its
// first paint (buttons read some pictures only when they draw them):
// `clear` drops them then (jobs not begun by then read nothing), so a
// picture replaced later (an add-on update) is read anew.
#pragma once

#include <QFileInfo>
#include <QImage>

#include <functional>

class QDomElement;

class ETStartScreenPictures
{
public:
    // The start screen's picture of that file; a null picture when it cannot
    // be read.
    static QImage picture(const QFileInfo& file);
    // Drops the pictures of an earlier build, then queues a background read
    // of every existing start screen picture that an attribute of the layout
    // names, but for the products on tabs other than the one shown first.
    static void preload(const QDomElement& layout);
    // Forgets the pictures read ahead; returns at once.
    static void clear();
    // Whether the picture of that file has been read ahead and waits to be
    // handed out.
    static bool isReadAhead(const QFileInfo& file);

    // Tests only: called by a background job with the file's absolute path
    // just before it reads a picture ahead (a test holds a read back with
    // it). An empty function removes the hook.
    static void setReadAheadHook(std::function<void(const QString& path)> hook);
};
