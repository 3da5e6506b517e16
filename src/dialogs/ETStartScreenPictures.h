// The pictures of the start screen, read ahead. The layout names a few
// dozen pictures, several of them more than once (the top line of every tab,
// the active tab); read one after another on the GUI thread they delay the
// first window noticeably. `preload` starts reading every picture the layout
// names on the thread pool as soon as the layout is parsed; `picture` hands
// out the one read ahead (waiting for it if need be) or reads the file now.
// The pictures read ahead serve one build of the screen: `clear` drops them
// when it is done, so a picture replaced later (an add-on update) is read
// anew.
#pragma once

#include <QFileInfo>
#include <QImage>

class QDomElement;

class ETStartScreenPictures
{
public:
    // The start screen's picture of that file; a null picture when it cannot
    // be read.
    static QImage picture(const QFileInfo& file);
    // Starts reading every existing start screen picture that an attribute
    // of the layout names.
    static void preload(const QDomElement& layout);
    // Forgets the pictures read ahead (waiting for those still being read).
    static void clear();
};
