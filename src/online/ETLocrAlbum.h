// One album of the locr user as the album list names it; the field names are
// those of the reply's elements.
#pragma once

#include "ETOnlineAlbum.h"

#include <QDomElement>
#include <QMetaType>

class ETLocrAlbum : public ETOnlineAlbum
{
public:
    // Fills the fields from the album element's children of the same names;
    // other children are skipped, a later child of a name wins.
    void parse(const QDomElement& album);
};

// Album items of the web-album pages carry the record as their data.
Q_DECLARE_METATYPE(ETLocrAlbum*)
