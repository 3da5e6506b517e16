// The pictures an assistant cannot use, sorted out before it chooses: files
// gone since they were chosen (their folder renamed), pictures of more pixels
// than the program decodes (they would stay grey) and damaged files (they
// decode only in part or not at all). The book, calendar and prints
// assistants leave them out and tell the user once which they were, so that
// none of them reaches a page or a print.
#pragma once

#include "ETImageList.h"

#include <QSet>
#include <QStringList>

class ETImage;

class ETAutoUnusablePictures
{
public:
    // Takes the pictures that cannot be used out of the list (the others
    // keep their order); which they were.
    static ETAutoUnusablePictures takeOut(ETImageList& images);

    bool isEmpty() const { return pictures.isEmpty(); }
    // Tells the user which pictures were left out; nothing when none were.
    void tell() const;

    // File names of the damaged and of the too large pictures, paths of the
    // missing ones.
    QStringList damaged;
    QStringList tooLarge;
    QStringList missing;
    // Every picture left out.
    QSet<ETImage*> pictures;
};
